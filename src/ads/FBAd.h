#pragma once
// The adapter for the Audience Network: banners, interstitials and rewarded videos (no big banner,
// no rewarded interstitial: the base passes those on). Interstitials are created once at start-up
// and reloaded after every close and every failed show; rewarded objects per placement at
// start-up, reloaded after every close; a banner view lives from one ShowBanner to the next
// ShowBanner or HideBanner. With the shipped settings the facade does not create it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdNetworkAdapter.h"
#include "ads/BannerLoad.h"

namespace pw {

namespace audience {
class AdView;
class InterstitialAd;
class RewardedVideoAd;
}  // namespace audience

class FBAd : public AdNetworkAdapter {
public:
    FBAd(Ref<AdNetworkSim> sim, std::shared_ptr<const AdSettings> settings);
    ~FBAd() override;

    pw::Advertiser Advertiser() const override { return pw::Advertiser::FBAd; }
    /// "fb ad", the network name of its analytics events.
    static const char* Name() { return "fb ad"; }

    void InitSdkParams() override;
    Routine Init() override;
    bool ShowBanner(AdTaskRef task, int idIdx) override;
    void HideBanner() override;
    bool ShowInterstitial(AdTaskRef task, int idIdx) override;
    bool ShowRewardedVideo(AdTaskRef task, int idIdx) override;
    bool IsRewardedVideoReady(AdPlacement placement) override;
    void OnDestroy() override;

    std::string GetPlacementId(AdPlacement placement, int idx) const;
    void InitInterstitial();
    void LoadInterstitial();
    std::vector<std::unique_ptr<audience::RewardedVideoAd>> InitRewardedVideoOne(
        AdPlacement adsPos, const std::vector<std::string>& ids);

    std::vector<std::string> id_banners;
    std::vector<std::string> id_interstitials;
    std::map<AdPlacement, std::vector<std::string>> rewardIds;

    std::vector<std::unique_ptr<audience::AdView>> banners;
    std::vector<std::unique_ptr<audience::InterstitialAd>> interstitialAds;
    std::map<AdPlacement, std::vector<std::unique_ptr<audience::RewardedVideoAd>>> rewards;

    /// The banner load under way and the requests waiting on it.
    BannerLoad m_bannerLoad;
    AdTaskRef m_interstitialTask;
    AdTaskRef m_rewardedTask;
};

}  // namespace pw
