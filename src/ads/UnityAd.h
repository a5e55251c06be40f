#pragma once
// The adapter for Unity Ads: banners, interstitials and rewarded videos. The SDK holds the ads; the
// adapter asks whether a placement is ready, shows it, and loads a full-screen placement again after
// each finish notification. Its banner task ends only with the banner placement's finish
// notification. With the shipped settings the facade does not create it.
#include <map>
#include <memory>
#include <string>

#include "ads/AdNetworkAdapter.h"
#include "ads/BannerLoad.h"
#include "platform/sdk/UnityAdsSdk.h"

namespace pw {

class UnityAd : public AdNetworkAdapter, public unityads::IUnityAdsListener {
public:
    UnityAd(Ref<AdNetworkSim> sim, std::shared_ptr<const AdSettings> settings);
    ~UnityAd() override;

    pw::Advertiser Advertiser() const override { return pw::Advertiser::UnityAd; }
    /// "Unity Ads", the network name of its analytics events.
    static const char* Name() { return "Unity Ads"; }

    void InitSdkParams() override;
    Routine Init() override;
    bool ShowBanner(AdTaskRef task, int idIdx) override;
    void HideBanner() override;
    bool ShowInterstitial(AdTaskRef task, int idIdx) override;
    bool ShowRewardedVideo(AdTaskRef task, int idIdx) override;
    bool IsRewardedVideoReady(AdPlacement placement) override;

    /// The interstitial, banner or rewarded placement name; `idx` is not used.
    std::string GetPlacementId(AdPlacement placement, int idx) const;
    /// Whether `id` is one of the rewarded placement names.
    bool IsRewardPlacementId(const std::string& id) const;

    void OnUnityAdsReady(const std::string& placementId) override;
    void OnUnityAdsDidError(const std::string& message) override;
    void OnUnityAdsDidStart(const std::string& placementId) override;
    void OnUnityAdsDidFinish(const std::string& placementId, unityads::ShowResult result) override;

    std::string gameId;
    std::string placementId_banner;
    std::string placementId_video;
    std::map<AdPlacement, std::string> rewardIds;

    /// The banner load under way and the requests waiting on it.
    BannerLoad m_bannerLoad;
    AdTaskRef m_interstitialTask;
    AdTaskRef m_rewardedTask;

private:
    /// The placement's rewarded name, else the first one (none when there is none at all).
    std::string GetPlacementId(AdPlacement placement) const;

    std::unique_ptr<unityads::Advertisement> m_sdk;
};

}  // namespace pw
