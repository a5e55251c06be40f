/*
 * Serves ad requests through Audience Network objects. InitSdkParams copies the id lists, then
 * Init builds and loads interstitials and rewarded videos ahead of time, while banner views are
 * created on demand. A full-screen show call stores its task where the SDK callbacks can reach it,
 * then either shows the ad at the given index or hands the task on with ReqNextAd. After a show,
 * the outcome arrives through the callbacks, which answer the stored task; closing also starts the
 * next load. Banner requests wait in m_bannerLoad instead, so several can share one load.
 */
#include "ads/FBAd.h"

#include <algorithm>

#include "ads/AdTask.h"
#include "ads/Ads.h"
#include "ads/Logger.h"
#include "ads/UIBanner.h"
#include "platform/sdk/AudienceNetworkSdk.h"

namespace pw {

FBAd::FBAd(Ref<AdNetworkSim> sim, std::shared_ptr<const AdSettings> settings)
    : AdNetworkAdapter(sim, std::move(settings)) {}

// Defined here because the header only forward-declares the audience types, and destroying the
// unique_ptr members needs them complete.
FBAd::~FBAd() = default;

// Has to run before Init, which builds its ad objects from these lists.
void FBAd::InitSdkParams() {
    id_banners = Settings().fb.banners;
    id_interstitials = Settings().fb.interstitials;
    rewardIds = Settings().fb.rewarded;
}

// An unknown placement or an index outside the list gives "". The show methods call this before
// checking the index, so a failed show can carry an empty label.
std::string FBAd::GetPlacementId(AdPlacement placement, int idx) const {
    const std::vector<std::string>* ids = nullptr;
    if (placement == AdPlacement::Interstitial)
        ids = &id_interstitials;
    else if (placement == AdPlacement::Banner)
        ids = &id_banners;
    else if (auto it = rewardIds.find(placement); it != rewardIds.end())
        ids = &it->second;
    if (!ids || idx < 0 || idx >= static_cast<int>(ids->size())) return "";
    return (*ids)[idx];
}

Routine FBAd::Init() {
    InitInterstitial();
    LoadInterstitial();
    co_await Wait::Seconds(PreloadGap());
    // Copied, because the loop suspends between placements and must not depend on the facade's
    // list staying unchanged or the facade staying alive.
    const std::vector<AdPlacement> placements =
        Ads::Instance ? Ads::Instance->rewardedVideoPlacements : std::vector<AdPlacement>{};
    for (AdPlacement p : placements) {
        auto it = rewardIds.find(p);
        if (it == rewardIds.end()) continue;
        rewards[p] = InitRewardedVideoOne(p, it->second);
        co_await Wait::Seconds(PreloadGap());
    }
    co_await Wait::NextFrame();
}

// ---- interstitial ----------------------------------------------------------------------------

void FBAd::InitInterstitial() {
    // Objects are pushed in the order of id_interstitials, so one index addresses both lists.
    // Without a sim the list stays empty and every show passes its task on.
    interstitialAds.clear();
    AdNetworkSim* sim = Sim();
    if (!sim) return;
    for (const std::string& id : id_interstitials) {
        auto ad = std::make_unique<audience::InterstitialAd>(*sim, id);
        if (Ads::Instance) ad->Register(Ads::Instance->gameObject());
        ad->InterstitialAdDidLoad = [id] {
            Logger::Log("Interstitial ad loaded.");
            AdEvent(AdAction::Loaded, AdFormat::Interstitial, Name(), id);
        };
        ad->InterstitialAdDidFailWithError = [this](const std::string& error) {
            Logger::Log("Interstitial ad failed to load with error: " + error);
            // A presentation failure comes here too: the shown ad will never close.
            PassOnIfServing(m_interstitialTask);
        };
        ad->InterstitialAdWillLogImpression = [] { Logger::Log("Interstitial ad logged impression."); };
        ad->InterstitialAdDidClick = [id] {
            Logger::Log("Interstitial ad clicked.");
            AdEvent(AdAction::Clicked, AdFormat::Interstitial, Name(), id);
        };
        // The task is answered on close, not on show. The reload then covers every interstitial
        // that is not valid, not just the closed one.
        ad->InterstitialAdDidClose = [this] {
            Logger::Log("Interstitial ad closed.");
            if (m_interstitialTask) m_interstitialTask->OnAdCompletedSuccess(pw::Advertiser::FBAd);
            LoadInterstitial();
        };
        interstitialAds.push_back(std::move(ad));
    }
}

void FBAd::LoadInterstitial() {
    for (size_t i = 0; i < interstitialAds.size(); ++i) {
        if (interstitialAds[i]->IsValid()) continue;
        AdEvent(AdAction::Request, AdFormat::Interstitial, Name(),
                GetPlacementId(AdPlacement::Interstitial, static_cast<int>(i)));
        interstitialAds[i]->LoadAd();
    }
}

bool FBAd::ShowInterstitial(AdTaskRef task, int idIdx) {
    // Stored before Show so that a callback fired during the call already finds the task.
    m_interstitialTask = task;
    const std::string label = GetPlacementId(task->Placement, idIdx);
    if (idIdx >= 0 && idIdx < static_cast<int>(interstitialAds.size()) && interstitialAds[idIdx]->IsValid()) {
        interstitialAds[idIdx]->Show();
        AdEvent(AdAction::Show, AdFormat::Interstitial, Name(), label);
        Logger::Log(fmt::format("ShowInterstitial-done:{}_{}", ToString(pw::Advertiser::FBAd), idIdx));
        return true;
    }
    LoadInterstitial();
    AdEvent(AdAction::FailedShow, AdFormat::Interstitial, Name(), label);
    // Cleared before ReqNextAd, since the next entry may be this adapter again: with "f1,f2" the
    // second call would store the task anew, and a later reset would wipe it. The by-value
    // parameter keeps the task alive meanwhile.
    m_interstitialTask.reset();
    task->ReqNextAd();
    return false;
}

// ---- rewarded video --------------------------------------------------------------------------

std::vector<std::unique_ptr<audience::RewardedVideoAd>> FBAd::InitRewardedVideoOne(
    AdPlacement, const std::vector<std::string>& ids) {
    std::vector<std::unique_ptr<audience::RewardedVideoAd>> out;
    AdNetworkSim* sim = Sim();
    if (!sim) return out;
    for (const std::string& id : ids) {
        auto ad = std::make_unique<audience::RewardedVideoAd>(*sim, id);
        // The close callback needs the object itself to reload it. The object owns that callback,
        // so the raw pointer does not outlive its target there.
        audience::RewardedVideoAd* raw = ad.get();
        if (Ads::Instance) ad->Register(Ads::Instance->gameObject());
        ad->RewardedVideoAdDidLoad = [id] {
            Logger::Log("RewardedVideo ad loaded.");
            AdEvent(AdAction::Loaded, AdFormat::RewardedVideo, Name(), id);
        };
        ad->RewardedVideoAdDidFailWithError = [this](const std::string& error) {
            Logger::Log("RewardedVideo ad failed to load with error: " + error);
            PassOnIfServing(m_rewardedTask);  // a presentation failure: the shown ad will never close
        };
        ad->RewardedVideoAdWillLogImpression = [] { Logger::Log("RewardedVideo ad logged impression."); };
        ad->RewardedVideoAdDidClick = [id] {
            Logger::Log("RewardedVideo ad clicked.");
            AdEvent(AdAction::Clicked, AdFormat::RewardedVideo, Name(), id);
        };
        // This callback and RewardedVideoAdDidSucceed both report the reward, so either one is
        // enough to grant it.
        ad->RewardedVideoAdComplete = [this] {
            if (m_rewardedTask) m_rewardedTask->OnAdCompletedSuccess(true, pw::Advertiser::FBAd);
            Logger::Log("RewardedVideo ad complete.");
        };
        ad->RewardedVideoAdDidSucceed = [this, id] {
            if (m_rewardedTask) m_rewardedTask->OnAdCompletedSuccess(true, pw::Advertiser::FBAd);
            AdEvent(AdAction::RewardReceived, AdFormat::RewardedVideo, Name(), id);
            Logger::Log("RewardedVideo ad Succeed.");
        };
        // Reports no reward, which is the answer for a video closed early; after a completed one
        // it follows the true already given to the same task.
        ad->RewardedVideoAdDidClose = [this, raw, id] {
            if (m_rewardedTask) m_rewardedTask->OnAdCompletedSuccess(false, pw::Advertiser::FBAd);
            Logger::Log("RewardedVideo ad closed.");
            raw->LoadAd();
            AdEvent(AdAction::Request, AdFormat::RewardedVideo, Name(), id);
        };
        ad->LoadAd();
        AdEvent(AdAction::Request, AdFormat::RewardedVideo, Name(), id);
        out.push_back(std::move(ad));
    }
    return out;
}

bool FBAd::ShowRewardedVideo(AdTaskRef task, int idIdx) {
    m_rewardedTask = task;
    const std::string label = GetPlacementId(task->Placement, idIdx);
    auto it = rewards.find(task->Placement);
    if (it != rewards.end() && idIdx >= 0 && idIdx < static_cast<int>(it->second.size())) {
        audience::RewardedVideoAd& ad = *it->second[idIdx];
        if (ad.IsValid()) {
            ad.Show();
            AdEvent(AdAction::Show, AdFormat::RewardedVideo, Name(), label);
            Logger::Log(fmt::format("ShowRewardedVideo-done:{}_{}", ToString(pw::Advertiser::FBAd), idIdx));
            return true;
        }
        // Only the requested object is reloaded, unlike the interstitials. An unknown placement or
        // a bad index starts no load and goes straight to the failure path.
        ad.LoadAd();
        AdEvent(AdAction::Request, AdFormat::RewardedVideo, Name(), label);
    }
    AdEvent(AdAction::FailedShow, AdFormat::RewardedVideo, Name(), label);
    m_rewardedTask.reset();
    task->ReqNextAd();
    return false;
}

// One ready object is enough, whichever its index. ShowRewardedVideo tests a single index, so it
// can still pass the task on after a true here.
bool FBAd::IsRewardedVideoReady(AdPlacement placement) {
    auto it = rewards.find(placement);
    if (it == rewards.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [](const auto& r) { return r && r->IsValid(); });
}

// ---- banner ----------------------------------------------------------------------------------

bool FBAd::ShowBanner(AdTaskRef task, int idIdx) {
    // Must come before HideBanner, or a second request would dispose the view still loading for
    // the first. The task is moved away here, so later outcomes reach it only through
    // m_bannerLoad.
    if (m_bannerLoad.Join(std::move(task))) return true;  // waits on the load under way
    HideBanner();
    // An index out of range is pulled to the nearest id instead of failing: with two ids, 5
    // becomes 1 and -3 becomes 0.
    idIdx = std::max(0, std::clamp(idIdx, 0, static_cast<int>(id_banners.size()) - 1));
    while (banners.size() < static_cast<size_t>(idIdx) + 1) banners.emplace_back();
    AdNetworkSim* sim = Sim();
    if (!sim || id_banners.empty()) {
        // Join has already queued the task, so it must be released here; otherwise later requests
        // would wait on a load that never started.
        m_bannerLoad.Fail();
        return false;
    }
    const std::string id = id_banners[idIdx];
    auto view = std::make_unique<audience::AdView>(*sim, id, audience::AdSize::BANNER_HEIGHT_50);
    audience::AdView* raw = view.get();
    if (Ads::Instance) view->Register(Ads::Instance->gameObject());
    // Waiting requests succeed even when CanShowBanner is off and the view is left unshown.
    view->AdViewDidLoad = [this, raw, id, idIdx] {
        Logger::Log("Banner view loaded.");
        if (UIBanner::Instance) UIBanner::Instance->ResetSize(35);
        if (Ads::CanShowBanner) raw->Show(audience::AdPosition::BOTTOM);
        m_bannerLoad.Succeed(pw::Advertiser::FBAd);
        AdEvent(AdAction::Loaded, AdFormat::Banner, Name(), id);
        AdEvent(AdAction::Show, AdFormat::Banner, Name(), id);
        Logger::Log(fmt::format("ShowBanner-done:{}_{}", ToString(pw::Advertiser::FBAd), idIdx));
    };
    // The waiting tasks move on whether or not the event is sent. BannerAd asks again a second
    // after each failed walk, so LimitBannerEvent keeps those repeats out of the events.
    view->AdViewDidFailWithError = [this, id](const std::string& error) {
        Logger::Log("Ad view failed to load with error: " + error);
        m_bannerLoad.Fail();
        if (!Ads::LimitBannerEvent) AdEvent(AdAction::FailedShow, AdFormat::Banner, Name(), id);
    };
    view->AdViewWillLogImpression = [] { Logger::Log("Ad view logged impression."); };
    view->AdViewDidClick = [id] {
        Logger::Log("Ad view clicked.");
        AdEvent(AdAction::Clicked, AdFormat::Banner, Name(), id);
    };
    // The view is stored before loading so that it has an owner when a callback fires; view is
    // empty after the move, hence raw.
    banners[idIdx] = std::move(view);
    raw->LoadAd();
    return true;
}

void FBAd::HideBanner() {
    // Slots are emptied but kept. Some may be null already: a first banner at index 1 leaves slot
    // 0 unfilled.
    for (auto& b : banners) {
        if (b) b->Dispose();
        b.reset();
    }
}

// Many callbacks capture this adapter, so the objects holding them are released here.
void FBAd::OnDestroy() {
    HideBanner();
    interstitialAds.clear();
    rewards.clear();
    Logger::Log("FBAd was destroyed!");
}

}  // namespace pw
