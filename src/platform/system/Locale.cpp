/*
 * Works out a region code from two sources: a choice stored with the current engine, and the
 * locale name in LANG when that choice is empty or no engine exists. Both pass through Upper, so
 * the result has the same case either way. The locale is read again at each such call and nothing
 * of it is cached.
 */
#include "platform/system/Locale.h"

#include <cctype>
#include <cstdlib>

#include "platform/core/CallerCheck.h"
#include "platform/core/Engine.h"

namespace pw {
namespace {

// The region chosen for an engine; empty: the locale's.
struct ChosenRegion {
    std::string region;
};

std::string Upper(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

bool Locale::IsRegionCode(std::string_view code) {
    return code.size() == 2 && std::isalpha(static_cast<unsigned char>(code[0])) &&
           std::isalpha(static_cast<unsigned char>(code[1]));
}

std::string Locale::RegionOfLocaleName(std::string_view name) {
    const size_t us = name.find('_');
    if (us == std::string_view::npos) return {};
    std::string_view rest = name.substr(us + 1);
    // With neither mark present, find_first_of gives npos and substr keeps the whole rest.
    rest = rest.substr(0, rest.find_first_of(".@"));
    return IsRegionCode(rest) ? Upper(rest) : std::string();
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the header's API takes the text by value
void Locale::SetRegionOverride(std::string region) {
    if (!CallerCheck(Engine::Exists(), "Locale::SetRegionOverride with no engine current")) return;
    Engine::Get().Own<ChosenRegion>().region = Upper(region);
}

std::string Locale::Region() {
    if (Engine::Exists())
        if (const std::string& chosen = Engine::Get().Own<ChosenRegion>().region; !chosen.empty())
            return chosen;
    const char* lang = std::getenv("LANG");
    return lang ? RegionOfLocaleName(lang) : std::string();
}

}  // namespace pw
