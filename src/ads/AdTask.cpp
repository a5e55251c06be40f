/*
 * Walks an order list one entry at a time until an adapter reports success or the list runs out.
 * ReqNextAd schedules Step, Step asks the next adapter, and the adapter answers later through
 * ReqNextAd or OnAdCompletedSuccess. Every ending goes through OnFinished, which records the first
 * outcome and schedules Deliver. Both waits run as coroutines of the facade, and each holds a
 * shared reference that keeps the task alive.
 */
#include "ads/AdTask.h"

#include <exception>

#include "ads/Ads.h"
#include "ads/Logger.h"

namespace pw {
namespace {

// The facade runs the routines of every task; without it (torn down) the task goes no further.
Ads* Runner() {
    Ads* ads = Ads::Instance;
    if (!ads) Logger::LogWarning("task step without a live facade; dropped");
    return ads;
}

// `fn` holds the task, so the task lives at least until its step or delivery has run.
Routine AfterOneFrame(std::function<void()> fn) {
    co_await Wait::NextFrame();
    fn();
}

}  // namespace

// A null list is replaced by an empty one, so Step needs no null check and such a request simply
// ends as a failure.
AdTask::AdTask(pw::AdType type, AdListRef lst, AdCallback cb)
    : AdType(type), Callback(std::move(cb)), AdList(lst ? std::move(lst) : std::make_shared<pw::AdList>()) {}

void AdTask::ReqNextAd() {
    if (Ads* ads = Runner()) {
        auto self = shared_from_this();
        ads->StartCoroutine(AfterOneFrame([self] { self->Step(); }));
    }
}

void AdTask::Step() {
    ++CurrentAdIdx;
    // Cleared for the new entry, so the previous adapter's answer is not taken for this one's.
    m_showUnderWay = false;
    // With two entries the index goes -1, 0, 1 and then 2, which equals the size and ends the
    // walk. An empty list ends at the first step.
    if (CurrentAdIdx >= static_cast<int>(AdList->size())) {
        Current.reset();
        OnFinished(false, false, pw::Advertiser::AdMob);
        return;
    }
    Current = (*AdList)[static_cast<size_t>(CurrentAdIdx)];
    AdBase* ad = Current->adBase;
    m_askedAt = Ads::Instance ? Ads::Instance->RealClock() : 0;
    const int idx = Current->IdIdx;
    const int stepAt = CurrentAdIdx;
    bool answer = false;
    auto self = shared_from_this();
    switch (AdType) {
        case pw::AdType::Banner:
            answer = ad->ShowBanner(self, idx);
            break;
        case pw::AdType::BigBanner:
            answer = ad->ShowBigBanner(self);
            break;
        case pw::AdType::Interstitial:
            answer = ad->ShowInterstitial(self, idx);
            break;
        case pw::AdType::RewardedVideo:
            answer = ad->ShowRewardedVideo(self, idx);
            break;
        case pw::AdType::RewardedInterstitial:
            answer = ad->ShowRewardedInterstitialAd(self, idx);
            break;
    }
    // Only an answer about the entry still being tried counts (the adapter may have passed on inside).
    if (CurrentAdIdx == stepAt) m_showUnderWay = answer;
}

void AdTask::OnAdCompletedSuccess(pw::Advertiser ad) { OnFinished(true, false, ad); }

void AdTask::OnAdCompletedSuccess(bool isRewarded, pw::Advertiser ad) { OnFinished(true, isRewarded, ad); }

void AdTask::OnFinished(bool isReqSucc, bool isRewarded, pw::Advertiser ad) {
    // The flag is set before the delivery is scheduled, so a report arriving during the one-frame
    // wait is already dropped.
    if (m_isFinished) return;
    m_isFinished = true;
    if (Ads* ads = Runner()) {
        auto self = shared_from_this();
        ads->StartCoroutine(
            AfterOneFrame([self, isReqSucc, isRewarded, ad] { self->Deliver(isReqSucc, isRewarded, ad); }));
    }
}

void AdTask::Deliver(bool isReqSucc, bool isRewarded, pw::Advertiser ad) {
    // The facade is told before the callback runs, so an exception from the caller cannot keep it
    // from learning that the task is over.
    if (Ads::Instance) Ads::Instance->OnTaskCompleted(this);
    try {
        // An empty callback takes the same path as a throwing one: a logged warning, and nothing
        // escapes into the coroutine.
        if (!Callback) throw std::runtime_error("the request has no callback");
        Callback(isReqSucc, isRewarded, ad);
    } catch (const std::exception& e) {
        Logger::LogWarning(e.what());
    } catch (...) {
        Logger::LogWarning("the callback raised an unknown error");
    }
}

}  // namespace pw
