#pragma once
// Money on the result screens is held in cents and shown in dollars with two decimals.
#include <cstdio>
#include <string>

namespace pw {

/// "${0:0.00}" of `cents` / 100: 750 → "$7.50", -5 → "$-0.05".
inline std::string Dollars(int cents) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "$%.2f", static_cast<double>(static_cast<float>(cents) / 100.0f));
    return buf;
}

}  // namespace pw
