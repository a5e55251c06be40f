/*
 * Gives the ad operations that an adapter may leave out a default that serves nothing: ready
 * checks say no, hide and reset calls do nothing, and show calls send the task onward at once.
 */
#include "ads/AdBase.h"

#include "ads/AdTask.h"

namespace pw {
namespace {
// Answers false so a show operation can return the result directly; a null task is tolerated.
bool PassOn(const AdTaskRef& task) {
    if (task) task->ReqNextAd();
    return false;
}
}  // namespace

void AdBase::BeforeResetInterstitialIds(int) {}
void AdBase::ResetInterstitialIds(int) {}
bool AdBase::IsBigBannerReady() { return false; }
bool AdBase::ShowBigBanner(AdTaskRef task) { return PassOn(task); }
void AdBase::HideBigBanner() {}
bool AdBase::ShowBanner(AdTaskRef task, int) { return PassOn(task); }
void AdBase::HideBanner() {}
bool AdBase::ShowInterstitial(AdTaskRef task, int) { return PassOn(task); }
bool AdBase::ShowRewardedVideo(AdTaskRef task, int) { return PassOn(task); }
bool AdBase::IsRewardedVideoReady(AdPlacement) { return false; }
bool AdBase::ShowRewardedInterstitialAd(AdTaskRef task, int) { return PassOn(task); }
bool AdBase::IsRewardedInterstitialReady(AdPlacement) { return false; }
void AdBase::OnDestroy() {}

}  // namespace pw
