/*
 * Maps the ad layer's show requests onto SDK placements and routes the SDK's finish notifications
 * back to the waiting tasks. InitSdkParams has to run before Init, since it fills in the placement
 * names and creates m_sdk; while m_sdk is null, a show fails as not ready. Each show hands its
 * task to a member before calling the SDK, and OnUnityAdsDidFinish picks the member by placement
 * name. A full-screen ad that is not ready sends its task on at once through ReqNextAd.
 */
#include "ads/UnityAd.h"

#include "ads/AdTask.h"
#include "ads/Ads.h"
#include "ads/Logger.h"
#include "ads/UIBanner.h"

namespace pw {

UnityAd::UnityAd(Ref<AdNetworkSim> sim, std::shared_ptr<const AdSettings> settings)
    : AdNetworkAdapter(sim, std::move(settings)) {}

UnityAd::~UnityAd() {
    // Init gave the SDK a pointer to this object, so the listener is removed before the object
    // goes away.
    if (m_sdk) m_sdk->RemoveListener();
}

void UnityAd::InitSdkParams() {
    const AdSettings::Unity& s = Settings().unity;
    gameId = s.gameId;
    placementId_banner = s.banner;
    placementId_video = s.video;
    rewardIds = s.rewarded;
    // Without a simulator the placement names are still set, but m_sdk stays null.
    if (AdNetworkSim* sim = Sim()) {
        // The account's dashboard: which placement serves which format.
        std::map<std::string, SimFormat> dashboard{{placementId_banner, SimFormat::Banner},
                                                   {placementId_video, SimFormat::Interstitial}};
        // Written after the other two entries, so a name shared with one of them ends up as
        // Rewarded.
        for (const auto& [p, name] : rewardIds) dashboard[name] = SimFormat::Rewarded;
        m_sdk = std::make_unique<unityads::Advertisement>(*sim, std::move(dashboard));
    }
}

std::string UnityAd::GetPlacementId(AdPlacement placement, int) const {
    if (placement == AdPlacement::Interstitial) return placementId_video;
    if (placement == AdPlacement::Banner) return placementId_banner;
    auto it = rewardIds.find(placement);
    return it == rewardIds.end() ? std::string() : it->second;
}

// ShowRewardedVideo and IsRewardedVideoReady both choose the ad through this lookup, so a
// placement without its own entry is ready exactly when the first entry in the map's key order is.
// An empty result means there are no rewarded placements, and both callers test for it before
// asking the SDK.
std::string UnityAd::GetPlacementId(AdPlacement placement) const {
    auto it = rewardIds.find(placement);
    if (it != rewardIds.end()) return it->second;
    return rewardIds.empty() ? std::string() : rewardIds.begin()->second;
}

bool UnityAd::IsRewardPlacementId(const std::string& id) const {
    for (const auto& [p, name] : rewardIds)
        if (name == id) return true;
    return false;
}

Routine UnityAd::Init() {
    const bool supported = m_sdk && m_sdk->isSupported();
    Logger::Log(std::string("Advertisement.isSupported: ") + (supported ? "true" : "false"));
    if (!supported) {
        co_await Wait::NextFrame();
        co_return;
    }
    Logger::Log(MaskId(gameId));
    m_sdk->Initialize(gameId);
    // Registered before the first Load, so notifications from loading onwards reach this object.
    m_sdk->AddListener(this);
    m_sdk->Load(placementId_video);
    // The interstitial's load gets a head start of PreloadGap() seconds over the rewarded ones.
    co_await Wait::Seconds(PreloadGap());
    for (const auto& [p, name] : rewardIds) m_sdk->Load(name);
    Logger::Log(std::string("Advertisement.isInitialized: ") + (m_sdk->isInitialized() ? "true" : "false"));
    co_await Wait::NextFrame();
}

bool UnityAd::ShowBanner(AdTaskRef task, int idIdx) {
    if (m_bannerLoad.Join(std::move(task))) return true;  // waits on the show under way
    // Join has already taken the task, so a banner that is not ready has to end the load with
    // Fail; otherwise later requests would wait on a show that never began. The failure event goes
    // out only with Ads::DEBUG on, unlike those of the full-screen formats.
    if (!m_sdk || !m_sdk->IsReady(placementId_banner)) {
        if (Ads::DEBUG) AdEvent(AdAction::FailedShow, AdFormat::Banner, Name(), placementId_banner);
        m_bannerLoad.Fail();
        return false;
    }
    m_sdk->SetBannerPosition(unityads::BannerPosition::BOTTOM_CENTER);
    m_sdk->ShowBanner(placementId_banner);
    AdEvent(AdAction::Show, AdFormat::Banner, Name(), placementId_banner);
    if (UIBanner::Instance) UIBanner::Instance->ResetSize(35);
    Logger::Log(fmt::format("ShowBanner-done:{}_{}", ToString(pw::Advertiser::UnityAd), idIdx));
    return true;
}

void UnityAd::HideBanner() {
    if (m_sdk) m_sdk->HideBanner();
}

bool UnityAd::ShowInterstitial(AdTaskRef task, int idIdx) {
    // Stored before Show, so the finish notification finds its task even if it arrives during that
    // call.
    m_interstitialTask = task;
    const bool ready = m_sdk && m_sdk->IsReady(placementId_video);
    Logger::Log(std::string("[ShowInterstitial] Advertisement.IsReady: ") + (ready ? "true" : "false"));
    if (!ready) {
        AdEvent(AdAction::FailedShow, AdFormat::Interstitial, Name(), placementId_video);
        m_interstitialTask.reset();
        task->ReqNextAd();
        return false;
    }
    m_sdk->Show(placementId_video);
    Logger::Log("videoId show ----------------------- ");
    AdEvent(AdAction::Show, AdFormat::Interstitial, Name(), placementId_video);
    Logger::Log(fmt::format("ShowInterstitial-done:{}_{}", ToString(pw::Advertiser::UnityAd), idIdx));
    return true;
}

bool UnityAd::ShowRewardedVideo(AdTaskRef task, int idIdx) {
    m_rewardedTask = task;
    // With no rewarded placement at all there is nothing to show: the task moves on.
    const std::string name = GetPlacementId(task->Placement);
    const bool ready = m_sdk && !name.empty() && m_sdk->IsReady(name);
    Logger::Log(std::string("[ShowRewardedVideo] Advertisement.IsReady: ") + (ready ? "true" : "false"));
    // The analytics label uses the exact lookup, without the fallback to the first entry, so it is
    // empty for a placement that has no entry of its own even when an ad is shown for it.
    const std::string label = GetPlacementId(task->Placement, idIdx);
    if (!ready) {
        AdEvent(AdAction::FailedShow, AdFormat::RewardedVideo, Name(), label);
        m_rewardedTask.reset();
        task->ReqNextAd();
        return false;
    }
    m_sdk->Show(name);
    Logger::Log("-------------------------------Show_UnityAd");
    AdEvent(AdAction::Show, AdFormat::RewardedVideo, Name(), label);
    Logger::Log(fmt::format("ShowRewardedVideo-done:{}_{}", ToString(pw::Advertiser::UnityAd), idIdx));
    return true;
}

bool UnityAd::IsRewardedVideoReady(AdPlacement placement) {
    const std::string name = GetPlacementId(placement);
    return m_sdk && !name.empty() && m_sdk->IsReady(name);
}

void UnityAd::OnUnityAdsReady(const std::string&) {}
void UnityAd::OnUnityAdsDidError(const std::string&) {}
void UnityAd::OnUnityAdsDidStart(const std::string&) {}

void UnityAd::OnUnityAdsDidFinish(const std::string& placementId, unityads::ShowResult result) {
    using unityads::ShowResult;
    if (placementId == placementId_banner) {
        if (result == ShowResult::Failed)
            m_bannerLoad.Fail();
        else
            m_bannerLoad.Succeed(pw::Advertiser::UnityAd);
        return;
    }
    if (IsRewardPlacementId(placementId)) {
        if (result == ShowResult::Failed) {
            Logger::LogError("Video failed to show");
            if (m_rewardedTask) m_rewardedTask->ReqNextAd();
        } else if (result == ShowResult::Skipped) {
            // A skipped video still ends the task, but with false for the reward; only a failed
            // one makes the task ask for another ad.
            Logger::LogWarning("Video was skipped - Do NOT reward the player");
            if (m_rewardedTask) m_rewardedTask->OnAdCompletedSuccess(false, pw::Advertiser::UnityAd);
        } else {
            Logger::Log("Video completed - Offer a reward to the player");
            if (m_rewardedTask) m_rewardedTask->OnAdCompletedSuccess(true, pw::Advertiser::UnityAd);
            AdEvent(AdAction::RewardReceived, AdFormat::RewardedVideo, Name(), placementId);
        }
        // Loaded again whatever the result, and even when no task is held, so that a later
        // readiness check can find a new ad.
        if (m_sdk) m_sdk->Load(placementId);
        return;
    }
    if (placementId == placementId_video) {
        // A skipped interstitial counts as completed, since no reward depends on watching it to
        // the end.
        if (result == ShowResult::Failed) {
            if (m_interstitialTask) m_interstitialTask->ReqNextAd();
        } else if (m_interstitialTask) {
            m_interstitialTask->OnAdCompletedSuccess(pw::Advertiser::UnityAd);
        }
        if (m_sdk) m_sdk->Load(placementId);
    }
}

}  // namespace pw
