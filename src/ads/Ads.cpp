#include "ads/Ads.h"

#include "framework/CallLog.h"
#include "framework/SceneSingleton.h"

namespace pw {

Ads* Ads::Instance = nullptr;

void Ads::Awake() { ClaimInstance(Instance, this, true); }
void Ads::OnDestroy() { ReleaseInstance(Instance, this); }

void Ads::Answer(AdCallback callback, bool served, bool rewarded) {
    if (!callback) return;
    // Callers rely on the answer arriving later, on the main loop, never inside their own call.
    Invoke("ads answer", 0,
           [callback, served, rewarded] { callback(served, served && rewarded, Advertiser::AdMob); });
}

void Ads::ShowBanner(AdCallback callback) {
    CallLog::Call("Ads.ShowBanner");
    Answer(std::move(callback), StandIn.served, false);
}
void Ads::HideBanner() { CallLog::Call("Ads.HideBanner"); }
void Ads::ShowInterstitial(AdCallback callback) {
    CallLog::Call("Ads.ShowInterstitial");
    Answer(std::move(callback), StandIn.served, false);
}
void Ads::ShowRewardedVideo(AdCallback callback, AdPlacement placement) {
    CallLog::Call("Ads.ShowRewardedVideo", static_cast<int>(placement));
    Answer(std::move(callback), StandIn.served, StandIn.rewarded);
}
bool Ads::IsRewardedVideoReady(AdPlacement placement) {
    CallLog::Call("Ads.IsRewardedVideoReady", static_cast<int>(placement));
    return StandIn.videoReady;
}
bool Ads::CanPlayInterstitial(int currentLevel) {
    CallLog::Call("Ads.CanPlayInterstitial", currentLevel);
    return StandIn.interstitialAllowed;
}
void Ads::PlayedInterstitialAds(int currentLevel) {
    CallLog::Call("Ads.PlayedInterstitialAds", currentLevel);
}

}  // namespace pw
