#pragma once
// An adapter's banner load in flight and every banner request waiting on it. A network loads one
// banner view at a time: a request made while a load is under way starts no second load, it waits
// for the one in flight and hears its outcome, so no task outlives the load it waits on.
#include <vector>

#include "ads/AdBase.h"
#include "ads/AdTypes.h"

namespace pw {

class BannerLoad {
public:
    /// A load is under way (some request waits on it).
    bool InFlight() const { return !m_waiting.empty(); }
    /// Makes `task` wait on the load; answers true when a load was already under way, so the caller
    /// starts none. A null task is ignored.
    bool Join(AdTaskRef task);
    /// The load placed (or the banner was clicked): every waiting request succeeds with `ad`.
    void Succeed(pw::Advertiser ad);
    /// The load failed: every waiting request goes on to its next entry.
    void Fail();

private:
    std::vector<AdTaskRef> m_waiting;  // the request that started the load first
};

}  // namespace pw
