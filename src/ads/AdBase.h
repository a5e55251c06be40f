#pragma once
// The contract every ad-network adapter keeps (AdMob, FBAd, UnityAd). An adapter is a plain object,
// created and owned by the facade (Ads), which calls InitSdkParams() once right after creating it and
// then runs Init() as a routine on its own scene object.
//
// What an adapter must do with a task handed to a show operation:
//   1. Cannot serve (nothing loaded, network not ready, bad index): call task->ReqNextAd() exactly
//      once, inside the show call or later when the network reports the failure (a presentation
//      failure too). Until then keep the task as the current task of that format.
//   2. Serves: report the end with task->OnAdCompletedSuccess(...): a banner once loaded and placed
//      (or clicked); a full-screen ad when the network reports it closed or finished; a rewarded
//      format with the earned flag (HasReward is there to carry it from the reward to the close).
//   3. The bool a show operation answers (true: served or under way; false: failed at once) is
//      informational; the walk does not use it, the facade's watchdog does (see Ads.h).
//   4. Ready checks answer from the adapter's state, without side effects.
//   5. Every call to a task happens on the main loop: an SDK that reports on another thread hands
//      its events to the main loop first.
// Reporting to a task that has already finished is harmless: the first outcome wins, later ones
// are dropped.
//
// The base behaviour of every show operation passes the task on at once, so a format an adapter does
// not support costs one frame of the walk. Note for subclasses: the member function Advertiser()
// hides the enum's name inside the class, so write pw::Advertiser::AdMob there.
#include <memory>

#include "ads/AdTypes.h"
#include "platform/motion/Routine.h"

namespace pw {

class AdTask;
/// Tasks are shared between the facade's list of tasks in flight, the routines that step them and
/// the adapter serving each; an adapter may keep its current task as long as it likes.
using AdTaskRef = std::shared_ptr<AdTask>;

class AdBase {
public:
    virtual ~AdBase() = default;

    /// The adapter's network.
    virtual pw::Advertiser Advertiser() const = 0;
    /// Sets the adapter's unit ids and account settings; called once, right after creation.
    virtual void InitSdkParams() = 0;
    /// SDK start-up and preloading; the facade runs it as a routine and does not wait for it.
    virtual Routine Init() = 0;

    virtual void BeforeResetInterstitialIds(int param);
    virtual void ResetInterstitialIds(int param);
    /// Base: false.
    virtual bool IsBigBannerReady();
    /// Base: passes the task on, answers false.
    virtual bool ShowBigBanner(AdTaskRef task);
    virtual void HideBigBanner();
    /// Base: passes the task on, answers false.
    virtual bool ShowBanner(AdTaskRef task, int idIdx);
    virtual void HideBanner();
    /// Base: passes the task on, answers false.
    virtual bool ShowInterstitial(AdTaskRef task, int idIdx);
    /// Base: passes the task on, answers false.
    virtual bool ShowRewardedVideo(AdTaskRef task, int idIdx);
    /// Base: false.
    virtual bool IsRewardedVideoReady(AdPlacement placement);
    /// Base: passes the task on, answers false.
    virtual bool ShowRewardedInterstitialAd(AdTaskRef task, int idIdx);
    /// Base: false.
    virtual bool IsRewardedInterstitialReady(AdPlacement placement);
    /// Called by the facade when it is destroyed, in creation order.
    virtual void OnDestroy();
};

}  // namespace pw
