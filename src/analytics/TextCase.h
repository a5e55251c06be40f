#pragma once
// Letter case as the analytics and attribution services compare their texts: ASCII only, so a
// value reads the same on every device locale.
#include <cctype>
#include <string>

namespace pw {

/// `s` with A-Z turned to a-z; every other byte unchanged.
inline std::string LowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

}  // namespace pw
