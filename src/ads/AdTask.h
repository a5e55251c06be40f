#pragma once
// One show request of the facade: walks an order list, asking one adapter after the other, and ends
// with exactly one call of the caller's callback.
//
// Timing, fixed: every step waits one frame first, and so does the callback after the outcome is
// recorded. A request made in frame F asks its first entry in frame F+1; with n entries that all
// fail inside their show call the list is exhausted in frame F+1+n and the caller hears (false,
// false, AdMob) in frame F+2+n. The waits also mean no adapter and no caller is ever re-entered
// from inside its own call.
//
// The first outcome wins: later reports to a finished task are dropped, whichever adapter makes them.
// Stepping does not look at IsFinished (an extra ReqNextAd still asks the next entry, whose outcome
// is then dropped). Everything runs on the main loop, in routines of the facade (Ads::Instance).
#include <memory>
#include <optional>

#include "ads/AdBase.h"
#include "ads/AdShow.h"
#include "ads/AdTypes.h"

namespace pw {

class AdTask : public std::enable_shared_from_this<AdTask> {
public:
    /// Make tasks with std::make_shared (the walk keeps itself alive through shared_from_this).
    AdTask(pw::AdType type, AdListRef lst, AdCallback cb);

    /// The entry being tried (none before the first step and after the list ran out).
    std::optional<AdShow> Current;
    /// The format.
    pw::AdType AdType;
    /// Banner for banner tasks, Interstitial for interstitials, the caller's placement for rewarded ones.
    AdPlacement Placement = AdPlacement::Banner;
    AdCallback Callback;
    /// The order list walked; its size is read at every step, so a list that grows is followed.
    AdListRef AdList;
    /// Index of Current in AdList; -1 before the first step.
    int CurrentAdIdx = -1;
    /// Set by an adapter when its network reports the reward earned; read by it when the ad closes.
    bool HasReward = false;

    /// Tries the next entry one frame from now. Called by the facade to start the walk and by an
    /// adapter each time it cannot serve.
    void ReqNextAd();
    /// Success without reward: the caller hears (true, false, ad).
    void OnAdCompletedSuccess(pw::Advertiser ad);
    /// Success of a rewarded format: the caller hears (true, isRewarded, ad).
    void OnAdCompletedSuccess(bool isRewarded, pw::Advertiser ad);
    /// Set once, when the first outcome is recorded.
    bool IsFinished() const { return m_isFinished; }

    /// Real seconds (the facade's clock) when Current was asked, and whether its show call answered
    /// true (a full-screen ad is on screen or under way); the facade's watchdog reads them.
    double askedAt() const { return m_askedAt; }
    bool showUnderWay() const { return m_showUnderWay; }
    /// Ends the task as a failure (false, false, AdMob); the facade's watchdog uses it.
    void Abandon() { OnFinished(false, false, pw::Advertiser::AdMob); }

private:
    void Step();  // one step of the walk, in the frame after ReqNextAd
    void OnFinished(bool isReqSucc, bool isRewarded, pw::Advertiser ad);
    void Deliver(bool isReqSucc, bool isRewarded, pw::Advertiser ad);

    bool m_isFinished = false;
    double m_askedAt = 0;
    bool m_showUnderWay = false;
};

}  // namespace pw
