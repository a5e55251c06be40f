#include "platform/core/FromChars.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace pw {
namespace {

// strtod/strtof on a terminated copy, after refusing what from_chars refuses and strtod takes:
// leading space, a '+', and the hexadecimal form (read as its leading 0, as from_chars reads it).
template <class T, class Parse>
std::from_chars_result Read(const char* first, const char* last, T& value, Parse parse) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (p == last || std::isspace(static_cast<unsigned char>(*p)) || *p == '+' || *p == '-')
        return {first, std::errc::invalid_argument};
    if (*p == '0' && p + 1 != last && (p[1] == 'x' || p[1] == 'X')) last = p + 1;
    char small[64];
    std::string large;
    const size_t n = static_cast<size_t>(last - first);
    char* text = small;
    if (n >= sizeof(small)) {
        large.assign(first, n);
        text = large.data();
    } else {
        std::char_traits<char>::copy(small, first, n);
        small[n] = '\0';
    }
    char* end = nullptr;
    errno = 0;
    const T v = parse(text, &end);
    if (end == text) return {first, std::errc::invalid_argument};
    const char* ptr = first + (end - text);
    // Subnormals also set ERANGE in strtod; from_chars takes them.
    if (errno == ERANGE && (v == 0 || std::isinf(v))) return {ptr, std::errc::result_out_of_range};
    value = v;
    return {ptr, std::errc()};
}

}  // namespace

std::from_chars_result FromCharsFloat(const char* first, const char* last, float& value) {
    return Read(first, last, value, [](const char* s, char** e) { return std::strtof(s, e); });
}

std::from_chars_result FromCharsFloat(const char* first, const char* last, double& value) {
    return Read(first, last, value, [](const char* s, char** e) { return std::strtod(s, e); });
}

}  // namespace pw
