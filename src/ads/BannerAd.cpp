/*
 * Runs a request loop on two named timers: Require asks the facade, Callback decides from the
 * answer whether to retry, plan a refresh or stop, and RefreshUnityBanner hides the banner and
 * leads back to Require.
 */
#include "ads/BannerAd.h"

#include "ads/Ads.h"
#include "analytics/GAWrapper.h"
#include "framework/SceneSingleton.h"

namespace pw {

namespace {
constexpr const char* kRequire = "Require";
constexpr const char* kRefresh = "RefreshUnityBanner";
}  // namespace

void BannerAd::Awake() { ClaimInstance(Instance, this, InstancePolicy::FirstStaysAcrossScenes); }

void BannerAd::OnDestroy() { ReleaseInstance(Instance, this); }

void BannerAd::Start() {
    if (Instance != this || !GAWrapper::ShowAd()) return;
    Invoke(kRequire, kFirstRequest, [this] { Require(); });
}

void BannerAd::Require() {
    if (!Ads::Instance) return;
    m_isRequiring = true;
    // The answer can arrive after this component is gone, so the lambda goes through the Ref and
    // drops the answer when it is empty.
    Ref<BannerAd> self(this);
    Ads::Instance->ShowBanner([self](bool succ, bool reward, pw::Advertiser ad) {
        if (BannerAd* b = self.get()) b->Callback(succ, reward, ad);
    });
}

void BannerAd::Callback(bool succ, bool, pw::Advertiser ad) {
    m_isRequiring = false;
    if (!succ) {
        // Retried every second, without limit and without a log line of its own.
        CancelInvoke(kRequire);
        Invoke(kRequire, kRetry, [this] { Require(); });
        return;
    }
    // Success from another network schedules nothing, so the loop ends there.
    if (ad == pw::Advertiser::UnityAd) Invoke(kRefresh, kUnityRefresh, [this] { RefreshUnityBanner(); });
}

void BannerAd::RefreshUnityBanner() {
    if (!m_canShow) {
        Invoke(kRefresh, kRefreshHold, [this] { RefreshUnityBanner(); });
        return;
    }
    if (Ads::Instance) Ads::Instance->HideBanner();
    Invoke(kRequire, kRequireAfterHide, [this] { Require(); });
}

}  // namespace pw
