#pragma once
// The adapter for the AdMob network, the one the facade creates with the default settings. It
// serves all five formats: banner, big banner (Admob_BigBanner), interstitial, rewarded video and
// rewarded interstitial. It preloads the full-screen formats at start-up, shows what is loaded when
// a task asks, reloads after every show, reports each outcome to the task it serves, and reports
// impressions, clicks and fills to the analytics layer.
//
// A banner request while another is loading starts no second load: it waits on the one in flight
// and hears its outcome (BannerLoad). Once a banner view has loaded it is the one shown for the rest
// of the run (the SDK refreshes it).
// A full-screen ad that fails to present passes its task on (the network's failure callback), so a
// broken show never leaves the caller waiting.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdNetworkAdapter.h"
#include "ads/Admob_BigBanner.h"
#include "ads/BannerLoad.h"

namespace pw {

namespace admob {
class BannerView;
class InterstitialAd;
class RewardedAd;
class RewardedInterstitialAd;
struct InitializationStatus;
}  // namespace admob

class AdMob : public AdNetworkAdapter {
public:
    AdMob(Ref<AdNetworkSim> sim, std::shared_ptr<const AdSettings> settings);
    ~AdMob() override;

    pw::Advertiser Advertiser() const override { return pw::Advertiser::AdMob; }
    /// "admob", the network name of its analytics events.
    static const char* Name() { return "admob"; }

    /// The ids of the build's settings (assets/ads.json).
    void InitSdkParams() override;
    Routine Init() override;
    void ResetInterstitialIds(int param) override;
    bool IsBigBannerReady() override;
    bool ShowBigBanner(AdTaskRef task) override;
    void HideBigBanner() override;
    bool ShowBanner(AdTaskRef task, int idIdx) override;
    void HideBanner() override;
    bool ShowInterstitial(AdTaskRef task, int idIdx) override;
    bool ShowRewardedVideo(AdTaskRef task, int idIdx) override;
    bool IsRewardedVideoReady(AdPlacement placement) override;
    bool ShowRewardedInterstitialAd(AdTaskRef task, int idIdx) override;
    bool IsRewardedInterstitialReady(AdPlacement placement) override;
    void OnDestroy() override;

    /// The unit id for a placement and index (interstitial, banner, else rewarded ids); "" when none.
    std::string GetPlacementId(AdPlacement placement, int idx) const;
    /// Every configured id becomes the network's public test id of its format (the count stays).
    void SetSdkParamsDebug();
    void OnInitComplete(const admob::InitializationStatus& status);
    /// Discards every interstitial and starts fresh loads of all interstitial units.
    void RequestInterstitial();
    /// Loads every rewarded unit of the placement that is not loaded.
    void RequestRewardAd(AdPlacement placement);
    void RequestRewardedInterstitialAd(AdPlacement placement);
    /// The simulated networks (for the big banner).
    AdNetworkSim* Networks() const { return Sim(); }

    // Settings.
    std::string appid;
    std::vector<std::string> unitid_banners;
    std::string unitid_big_banner;
    std::vector<std::string> interstitialIds;
    std::map<AdPlacement, std::vector<std::string>> rewardUnitIds;
    std::map<AdPlacement, std::string> rewardedInterstitialUnitIds;

    // Network objects.
    std::vector<std::unique_ptr<admob::BannerView>> banners;
    std::vector<std::unique_ptr<admob::InterstitialAd>> interstitials;
    std::map<AdPlacement, std::vector<std::unique_ptr<admob::RewardedAd>>> rewards;
    std::map<AdPlacement, std::unique_ptr<admob::RewardedInterstitialAd>> rewardedInterstitialAds;

    /// The banner load under way and the requests waiting on it.
    BannerLoad m_bannerLoad;
    AdTaskRef m_interstitialTask;
    AdTaskRef m_rewardedTask;
    AdTaskRef m_rewardedInterstitialTask;
    std::unique_ptr<Admob_BigBanner> m_bigBanner;
    /// The banner view that has loaded; once set it is the one shown for the rest of the run.
    admob::BannerView* m_currentBannerView = nullptr;

private:
    void OnBannerLoaded(admob::BannerView* view, int idIdx);
    void OnBannerFailed(admob::BannerView* view, const std::string& message);
    void OnBannerOpened(admob::BannerView* view);
    void AttachRewardHandlers(AdPlacement placement, size_t slot);

    std::string m_lastBannerError;  // the banner failure last logged, until a banner loads
};

}  // namespace pw
