/*
 * Writes an order list as text, comma-separated in list order; an empty list gives an empty
 * string.
 */
#include "ads/AdShow.h"

#include <spdlog/fmt/fmt.h>

#include "ads/AdBase.h"

namespace pw {

std::string FormatEntries(const AdList& list) {
    std::string s;
    for (const AdShow& e : list) {
        if (!s.empty()) s += ',';
        s += fmt::format("{}_{}", ToString(e.adBase->Advertiser()), e.IdIdx);
    }
    return s;
}

}  // namespace pw
