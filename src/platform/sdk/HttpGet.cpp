/*
 * Holds what the native and the web transport share: the scheme test each runs before starting a
 * transfer, and the wording of their failures.
 */
#include "platform/sdk/HttpGet.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include <spdlog/fmt/fmt.h>

namespace pw {
namespace {

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(b)) == a; });
}

}  // namespace

bool IsHttpUrl(const std::string& text) {
    return StartsWithNoCase(text, "http://") || StartsWithNoCase(text, "https://");
}

namespace http_failure {
std::string TooLarge(size_t maxBytes) { return fmt::format("the answer is larger than {} bytes", maxBytes); }
std::string TimedOut(float seconds) { return fmt::format("no answer within {} s", seconds); }
std::string Status(long status) { return fmt::format("HTTP {}", status); }
}  // namespace http_failure

}  // namespace pw
