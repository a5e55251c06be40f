#pragma once
// One entry of an order list: which network adapter to ask, and which of its unit ids to use.
#include <memory>
#include <string>
#include <vector>

namespace pw {

class AdBase;

struct AdShow {
    /// The adapter to ask; owned by the facade, which outlives every list (never null in a list).
    AdBase* adBase = nullptr;
    /// Which of the adapter's unit ids for the format, counted from 0.
    int IdIdx = 0;
};

/// An order list. Shared because a task walks the list it was given (the facade's own banner and
/// interstitial lists, or the rewarded list current when the task was made) while the facade may
/// store a new one.
using AdList = std::vector<AdShow>;
using AdListRef = std::shared_ptr<AdList>;

/// The entries as "AdMob_0,AdMob_1" (network name and index), for logs and the console.
std::string FormatEntries(const AdList& list);

}  // namespace pw
