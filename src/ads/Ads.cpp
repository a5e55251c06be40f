#include "ads/Ads.h"

#include "framework/CallLog.h"
#include "framework/SceneSingleton.h"

namespace pw {

Ads* Ads::Instance = nullptr;

void Ads::Awake() { ClaimInstance(Instance, this, true); }
void Ads::OnDestroy() { ReleaseInstance(Instance, this); }

void Ads::AnswerNotServed(AdCallback callback) {
    if (!callback) return;
    // Callers rely on the answer arriving later, on the main loop, never inside their own call.
    Invoke("ads answer", 0, [callback] { callback(false, false, Advertiser::AdMob); });
}

void Ads::ShowBanner(AdCallback callback) {
    CallLog::Call("Ads.ShowBanner");
    AnswerNotServed(std::move(callback));
}
void Ads::HideBanner() { CallLog::Call("Ads.HideBanner"); }
void Ads::ShowInterstitial(AdCallback callback) {
    CallLog::Call("Ads.ShowInterstitial");
    AnswerNotServed(std::move(callback));
}
void Ads::ShowRewardedVideo(AdCallback callback, AdPlacement placement) {
    CallLog::Call("Ads.ShowRewardedVideo", static_cast<int>(placement));
    AnswerNotServed(std::move(callback));
}
bool Ads::IsRewardedVideoReady(AdPlacement) { return false; }
bool Ads::CanPlayInterstitial(int currentLevel) {
    CallLog::Call("Ads.CanPlayInterstitial", currentLevel);
    return false;
}
void Ads::PlayedInterstitialAds(int currentLevel) {
    CallLog::Call("Ads.PlayedInterstitialAds", currentLevel);
}

}  // namespace pw
