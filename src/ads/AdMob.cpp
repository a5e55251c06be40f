/*
 * Loads, shows and reloads ads through the admob SDK objects and turns their callbacks into
 * outcomes on the facade's tasks. InitSdkParams has to run before Init, because the id lists it
 * fills decide which ads get created; Init then preloads format by format. A full-screen show
 * either presents an ad that is already loaded and keeps the task for the callbacks to finish, or
 * requests a load and passes the task on. Banners work the other way round: the task waits in
 * m_bannerLoad until the load it started succeeds or fails.
 */
#include "ads/AdMob.h"

#include <algorithm>
#include <cmath>

#include "ads/AdTask.h"
#include "ads/Ads.h"
#include "ads/Logger.h"
#include "ads/UIBanner.h"
#include "analytics/GAWrapper.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/sdk/AdMobSdk.h"
#include "platform/sdk/AdNetworkSim.h"

namespace pw {

AdMob::AdMob(Ref<AdNetworkSim> sim, std::shared_ptr<const AdSettings> settings)
    : AdNetworkAdapter(sim, std::move(settings)) {}

AdMob::~AdMob() = default;

// Fills members of the adapter's own, since the settings are shared and const while
// SetSdkParamsDebug has to overwrite the ids.
void AdMob::InitSdkParams() {
    const AdSettings::AdMob& s = Settings().admob;
    appid = s.appid;
    unitid_banners = s.banners;
    unitid_big_banner = s.bigBanner;
    interstitialIds = s.interstitials;
    rewardUnitIds = s.rewarded;
    rewardedInterstitialUnitIds = s.rewardedInterstitial;
}

// Replaces ids in place, so list lengths and placement keys stay as configured and every index
// still reaches a slot. Ads already created keep the id they were built with, which is why Init
// calls this before its first request.
void AdMob::SetSdkParamsDebug() {
    // The game ships for Android: the network's Android test ids.
    unitid_big_banner = admob::TestIds::kBanner;
    // Init has already given the big banner the configured id, so it must be set up again with the
    // test id.
    if (m_bigBanner) m_bigBanner->Init(this, unitid_big_banner);
    for (auto& id : unitid_banners) id = admob::TestIds::kBanner;
    for (auto& id : interstitialIds) id = admob::TestIds::kInterstitial;
    for (auto& [p, ids] : rewardUnitIds)
        for (auto& id : ids) id = admob::TestIds::kRewarded;
    for (auto& [p, id] : rewardedInterstitialUnitIds) id = admob::TestIds::kRewardedInterstitial;
}

// Looks in the interstitial, banner and rewarded video lists; rewarded interstitial ids are not
// searched. A placement without a list of its own, or an index outside it, gives an empty string:
// with two ids, index 1 gives the second and index 2 gives "".
std::string AdMob::GetPlacementId(AdPlacement placement, int idx) const {
    const std::vector<std::string>* ids = nullptr;
    if (placement == AdPlacement::Interstitial)
        ids = &interstitialIds;
    else if (placement == AdPlacement::Banner)
        ids = &unitid_banners;
    else if (auto it = rewardUnitIds.find(placement); it != rewardUnitIds.end())
        ids = &it->second;
    if (!ids || idx < 0 || idx >= static_cast<int>(ids->size())) return "";
    return (*ids)[idx];
}

// ---- start-up --------------------------------------------------------------------------------

Routine AdMob::Init() {
    m_bigBanner = std::make_unique<Admob_BigBanner>();
    m_bigBanner->Init(this, unitid_big_banner);
    if (Ads::DEBUG) SetSdkParamsDebug();
    // The result is only logged by OnInitComplete; the routine goes on without waiting for it.
    if (AdNetworkSim* sim = Sim())
        admob::Initialize(*sim, [this](const admob::InitializationStatus& s) { OnInitComplete(s); });
    // No ad is requested until the IDFA step is finished. The flag is polled every third frame.
    while (!Ads::IsIDFAFinished()) {
        for (int i = 0; i < 3; ++i) co_await Wait::NextFrame();
    }
    RequestInterstitial();
    m_bigBanner->RequestBanner();
    // The pauses between requests spread the preloading out instead of starting every load in one
    // frame.
    co_await Wait::Seconds(PreloadGap());
    // A copy, because the loops below suspend between elements and the facade's own list may
    // change or go away meanwhile. Without a facade the list is empty and no rewarded format is
    // preloaded.
    const std::vector<AdPlacement> placements =
        Ads::Instance ? Ads::Instance->rewardedVideoPlacements : std::vector<AdPlacement>{};
    for (AdPlacement p : placements) {
        if (!rewardedInterstitialUnitIds.count(p)) continue;
        RequestRewardedInterstitialAd(p);
        co_await Wait::Seconds(PreloadGap());
    }
    for (AdPlacement p : placements) {
        // This check matters: RequestRewardAd falls back to the first configured id list, so
        // without it a placement that has no ids would be preloaded with another one's.
        if (!rewardUnitIds.count(p)) continue;
        RequestRewardAd(p);
        co_await Wait::Seconds(PreloadGap());
    }
    co_await Wait::NextFrame();
}

void AdMob::OnInitComplete(const admob::InitializationStatus& status) {
    Logger::Log(fmt::format("admob OnInitComplete {} adapter(s)", status.adapters.size()));
    for (const auto& [name, ready] : status.adapters) {
        if (ready)
            Log().debug("Adapter: {} is initialized.", name);
        else
            Log().debug("Adapter: {} not ready.", name);
    }
}

// ---- banner ----------------------------------------------------------------------------------

bool AdMob::ShowBanner(AdTaskRef task, int idIdx) {
    // The task is handed over here; from now on this method reports only through m_bannerLoad.
    if (m_bannerLoad.Join(std::move(task))) return true;  // waits on the load under way
    HideBanner();
    // Once a banner has loaded, its view is shown again whatever index was asked for, and no new
    // load is started.
    if (m_currentBannerView) {
        m_currentBannerView->Show();
        m_bannerLoad.Succeed(pw::Advertiser::AdMob);
        return true;
    }
    idIdx = std::max(0, std::clamp(idIdx, 0, static_cast<int>(unitid_banners.size()) - 1));
    AdNetworkSim* sim = Sim();
    // Views are created lazily and in order, so that a view's position matches its id. With three
    // ids and no views yet, index 2 creates views 0, 1 and 2 but loads only the last; index 7 is
    // first clamped to 2.
    while (sim && banners.size() < static_cast<size_t>(idIdx) + 1 && banners.size() < unitid_banners.size()) {
        auto view = std::make_unique<admob::BannerView>(*sim, unitid_banners[banners.size()],
                                                        admob::AdSize::AnchoredAdaptiveFullWidth(),
                                                        admob::AdPosition::Bottom);
        // The handlers may keep this pointer: moving the unique_ptr into the vector, or growing
        // the vector, does not move the view itself.
        admob::BannerView* raw = view.get();
        const int index = static_cast<int>(banners.size());
        raw->OnBannerAdLoaded = [this, raw, index] { OnBannerLoaded(raw, index); };
        raw->OnBannerAdLoadFailed = [this, raw](const admob::AdError& e) { OnBannerFailed(raw, e.message); };
        raw->OnAdOpened = [this, raw] { OnBannerOpened(raw); };
        banners.push_back(std::move(view));
    }
    // Reached when there is no simulator or no banner id to build a view from; the waiting task
    // fails at once.
    if (static_cast<size_t>(idIdx) >= banners.size() || !banners[idIdx]) {
        m_bannerLoad.Fail();
        return false;
    }
    // True only means under way. The outcome comes later through OnBannerLoaded or OnBannerFailed.
    banners[idIdx]->LoadAd();
    GAWrapper::Ad_Banner_Req_Times();
    return true;
}

void AdMob::OnBannerLoaded(admob::BannerView* view, int idIdx) {
    const float scale = Sim() ? Sim()->DisplayScale() : 1;
    // Takes 15 units, scaled to the display, off the view's height. A height of 150 at scale 2
    // gives 120; a scale of practically zero counts as 1, giving 135.
    Ads::BannerHeight = view->GetHeightInPixels() - (std::abs(scale) < 0.0001f ? 15 : 15 * scale);
    if (Ads::Instance && Ads::Instance->IsShowUIBanner() && UIBanner::Instance) UIBanner::Instance->Show();
    if (UIBanner::Instance) {
        UIBanner::Instance->ResetSize();
        UIBanner::Instance->UpdateSize();
    }
    const float screenHeight =
        Engine::Exists() ? static_cast<float>(Engine::Get().input().screenSize().y) : 0;
    Logger::Log(fmt::format("{} {} {}", screenHeight, Ads::BannerBottomMargin,
                            screenHeight - std::floor(view->GetHeightInPixels()) - Ads::BannerBottomMargin));
    // From here on ShowBanner takes its short path with this view.
    m_currentBannerView = view;
    // Forgetting the last error lets the same message be logged again if it returns after a
    // success.
    m_lastBannerError.clear();
    // A banner that may not be shown now stays hidden, yet the load still counts as a success for
    // the waiting task.
    if (Ads::CanShowBanner) view->Show();
    m_bannerLoad.Succeed(pw::Advertiser::AdMob);
    Logger::Log(fmt::format("ShowBanner-done:{}_{}", ToString(pw::Advertiser::AdMob), idIdx));
    Logger::Log("admob-showbanner");
    Log().debug("HandleAdLoaded event received");
    Log().debug("Ad Height: {}, width: {}", view->GetHeightInPixels(), view->GetWidthInPixels());
    AdEvent(AdAction::Loaded, AdFormat::Banner, Name(), view->unitId());
    AdEvent(AdAction::Show, AdFormat::Banner, Name(), view->unitId());
    const std::string adapter = view->MediationAdapterClassName();
    GAWrapper::Ad_Banner_Loaded_Times(adapter);
    GAWrapper::Ad_Banner_Show_Times(adapter);
}

void AdMob::OnBannerFailed(admob::BannerView* view, const std::string& message) {
    // The limit silences only this analytics event; the view is hidden and the load failed either
    // way.
    if (!Ads::LimitBannerEvent) AdEvent(AdAction::FailedShow, AdFormat::Banner, Name(), view->unitId());
    view->Hide();
    m_bannerLoad.Fail();
    // A failing banner is asked again every second: one line per run of the same failure.
    if (message != m_lastBannerError) {
        Log().info("HandleFailedToReceiveAd event received with message: {}", message);
        m_lastBannerError = message;
    }
}

void AdMob::OnBannerOpened(admob::BannerView* view) {
    AdEvent(AdAction::Clicked, AdFormat::Banner, Name(), view->unitId());
    GAWrapper::Ad_Banner_Click_Times(view->MediationAdapterClassName());
    m_bannerLoad.Succeed(pw::Advertiser::AdMob);
}

// Hides every view, not just the current one, so ShowBanner can call it first and have at most one
// visible. The views are kept for reuse.
void AdMob::HideBanner() {
    for (auto& b : banners)
        if (b) b->Hide();
}

// ---- interstitial ----------------------------------------------------------------------------

void AdMob::RequestInterstitial() {
    // Puts a fresh ad into every slot, so any pointer to an earlier interstitial is dead after
    // this call. Without a simulator the slots stay as they are.
    AdNetworkSim* sim = Sim();
    if (!sim) return;
    for (size_t i = 0; i < interstitialIds.size(); ++i) {
        auto ad = std::make_unique<admob::InterstitialAd>(*sim, interstitialIds[i]);
        admob::InterstitialAd* raw = ad.get();
        if (i < interstitials.size())
            interstitials[i] = std::move(ad);
        else
            interstitials.push_back(std::move(ad));
        if (raw->IsLoaded()) continue;
        // The task is completed before the new request, which destroys the ad that stores this
        // handler. The task pointer may stay set, since a finished task drops later reports.
        raw->OnAdClosed = [this] {
            if (m_interstitialTask) m_interstitialTask->OnAdCompletedSuccess(pw::Advertiser::AdMob);
            Logger::Log("HandleAdClosed event received. sender: InterstitialAd, args: EventArgs");
            RequestInterstitial();  // destroys this ad: nothing after it
        };
        // Holding only the raw pointer is enough, as the handler is stored in the ad it points to
        // and cannot outlive it.
        raw->OnAdOpening = [raw] {
            AdEvent(AdAction::Show, AdFormat::Interstitial, Name(), raw->unitId());
            GAWrapper::Ad_Inter_Show_Times(raw->MediationAdapterClassName());
        };
        raw->OnAdLoaded = [raw] { GAWrapper::Ad_Inter_Loaded_Times(raw->MediationAdapterClassName()); };
        raw->OnAdFailedToShow = [this](const admob::AdError&) {
            PassOn(m_interstitialTask);
            RequestInterstitial();
        };
        raw->LoadAd();
        if (GAWrapper::Inited()) GAWrapper::Ad_Inter_Req_Times();
    }
}

bool AdMob::ShowInterstitial(AdTaskRef task, int idIdx) {
    // Stored before Show, so that a callback arriving during that call already finds its task.
    m_interstitialTask = task;
    if (idIdx >= 0 && idIdx < static_cast<int>(interstitials.size()) && interstitials[idIdx]->IsLoaded()) {
        interstitials[idIdx]->Show();
        Logger::Log(fmt::format("ShowInterstitial-done:{}_{}", ToString(pw::Advertiser::AdMob), idIdx));
        if (idIdx < static_cast<int>(interstitialIds.size())) Logger::Log(MaskId(interstitialIds[idIdx]));
        return true;
    }
    // Nothing is loaded at this index, so a load is started for a later show; this task does not
    // wait for it.
    RequestInterstitial();
    AdEvent(AdAction::FailedShow, AdFormat::Interstitial, Name(), GetPlacementId(task->Placement, idIdx));
    // Cleared before ReqNextAd, so no later interstitial callback can report to a task that has
    // moved on. The parameter still keeps the task alive.
    m_interstitialTask.reset();
    task->ReqNextAd();
    return false;
}

void AdMob::ResetInterstitialIds(int) {
    // Clearing first drops slots beyond the current id list, which RequestInterstitial would not
    // touch: with five ads and three ids, slots 3 and 4 would stay.
    interstitials.clear();
    RequestInterstitial();
}

// ---- rewarded video --------------------------------------------------------------------------

void AdMob::RequestRewardAd(AdPlacement placement) {
    // Brings the placement's slots back to one ad per id and loads those not loaded. With two ids,
    // slot 0 emptied by a close and slot 1 loaded, slot 0 gets a new ad for the first id and slot
    // 1 is left alone.
    AdNetworkSim* sim = Sim();
    if (!sim) return;
    auto idsIt = rewardUnitIds.find(placement);
    // A placement without ids of its own borrows the first configured list.
    if (idsIt == rewardUnitIds.end()) idsIt = rewardUnitIds.begin();
    if (idsIt == rewardUnitIds.end()) return;  // no rewarded unit at all
    const std::vector<std::string>& ids = idsIt->second;
    auto& slots = rewards[placement];
    if (slots.empty())
        for (const std::string& id : ids) slots.push_back(std::make_unique<admob::RewardedAd>(*sim, id));
    for (size_t k = 0; k < slots.size(); ++k)
        if (!slots[k] && k < ids.size()) slots[k] = std::make_unique<admob::RewardedAd>(*sim, ids[k]);
    for (size_t k = 0; k < slots.size(); ++k) {
        if (!slots[k] || slots[k]->IsLoaded()) continue;
        slots[k]->LoadAd();
        GAWrapper::Ad_Reward_Req_Times();
        AttachRewardHandlers(placement, k);
    }
}

// Handlers live in the ad object and go with it, so each new ad in a slot needs them attached
// again.
void AdMob::AttachRewardHandlers(AdPlacement placement, size_t slot) {
    admob::RewardedAd* ad = rewards[placement][slot].get();
    const std::string unit = GetPlacementId(placement, static_cast<int>(slot));
    ad->OnAdOpening = [ad, unit] {
        if (GAWrapper::Instance) GAWrapper::Instance->StartRewardTimer(unit);
        GAWrapper::Ad_Reward_Show_Times(ad->MediationAdapterClassName());
    };
    // Only marks the reward as earned. The ad is still on screen, so the task is finished by the
    // close handler, which reads this flag.
    ad->OnUserEarnedReward = [this, unit](const admob::Reward& r) {
        if (m_rewardedTask) m_rewardedTask->HasReward = true;
        Logger::Log(fmt::format("User rewarded with: {} {}", r.amount, r.type));
        AdEvent(AdAction::RewardReceived, AdFormat::RewardedVideo, Name(), unit);
    };
    ad->OnAdClosed = [this, placement, slot, unit] {
        // Stops the timer started in OnAdOpening under the same unit id. The show event is sent
        // here rather than at opening because only now is the duration known; without the
        // analytics object it is 0.
        const int64_t duration = GAWrapper::Instance ? GAWrapper::Instance->StopRewardTimer(unit) : 0;
        AdEvent(AdAction::Show, AdFormat::RewardedVideo, Name(), unit, duration);
        Logger::Log("ads Close");
        rewards[placement][slot].reset();  // the ad that called: nothing of it is used below
        if (m_rewardedTask)
            m_rewardedTask->OnAdCompletedSuccess(m_rewardedTask->HasReward, pw::Advertiser::AdMob);
        RequestRewardAd(placement);
    };
    ad->OnAdLoaded = [ad] { GAWrapper::Ad_Reward_Loaded_Times(ad->MediationAdapterClassName()); };
    ad->OnAdFailedToShow = [this, placement, slot](const admob::AdError&) {
        rewards[placement][slot].reset();
        PassOn(m_rewardedTask);
        RequestRewardAd(placement);
    };
}

bool AdMob::ShowRewardedVideo(AdTaskRef task, int idIdx) {
    // Kept before Show, because the reward and close handlers reach the task only through this
    // member.
    m_rewardedTask = task;
    auto it = rewards.find(task->Placement);
    if (it != rewards.end() && idIdx >= 0 && idIdx < static_cast<int>(it->second.size()) &&
        it->second[idIdx] && it->second[idIdx]->IsLoaded()) {
        it->second[idIdx]->Show();
        Logger::Log(fmt::format("ShowRewardedVideo-done:{}_{}", ToString(pw::Advertiser::AdMob), idIdx));
        return true;
    }
    RequestRewardAd(task->Placement);
    AdEvent(AdAction::FailedShow, AdFormat::RewardedVideo, Name(), GetPlacementId(task->Placement, idIdx));
    m_rewardedTask.reset();
    task->ReqNextAd();
    return false;
}

// Ready means that some slot is loaded, not a particular one: with only slot 1 loaded this is
// true, though ShowRewardedVideo with index 0 passes the task on. Using find keeps the check from
// adding an empty entry.
bool AdMob::IsRewardedVideoReady(AdPlacement placement) {
    auto it = rewards.find(placement);
    if (it == rewards.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [](const auto& r) { return r && r->IsLoaded(); });
}

// ---- rewarded interstitial -------------------------------------------------------------------

void AdMob::RequestRewardedInterstitialAd(AdPlacement placement) {
    AdNetworkSim* sim = Sim();
    auto unit = rewardedInterstitialUnitIds.find(placement);
    // At most one ad is held per placement, so a request does nothing while one is there.
    if (!sim || rewardedInterstitialAds.count(placement) || unit == rewardedInterstitialUnitIds.end() ||
        unit->second.empty())
        return;
    admob::RewardedInterstitialAd::Load(
        *sim, unit->second,
        [this, placement](std::unique_ptr<admob::RewardedInterstitialAd> ad, const admob::AdError* error) {
            if (error || !ad) return;  // no retry: the next show asks again
            // Taken before the move below, which leaves the unique_ptr empty.
            admob::RewardedInterstitialAd* raw = ad.get();
            rewardedInterstitialAds[placement] = std::move(ad);
            raw->OnAdFailedToPresent = [this, placement](const admob::AdError&) {
                Log().info("Rewarded interstitial ad has failed to present.");
                rewardedInterstitialAds.erase(placement);
                RequestRewardedInterstitialAd(placement);
                if (m_rewardedInterstitialTask)
                    m_rewardedInterstitialTask->OnAdCompletedSuccess(false, pw::Advertiser::AdMob);
            };
            raw->OnAdDidPresent = [] { Log().debug("Rewarded interstitial ad has presented."); };
            // The dismissal ends the task. HasReward was set by the callback given to Show, if a
            // reward came before the ad was closed.
            raw->OnAdDidDismiss = [this, placement] {
                Log().debug("Rewarded interstitial ad has dismissed presentation.");
                if (m_rewardedInterstitialTask)
                    m_rewardedInterstitialTask->OnAdCompletedSuccess(m_rewardedInterstitialTask->HasReward,
                                                                     pw::Advertiser::AdMob);
                rewardedInterstitialAds.erase(placement);
                RequestRewardedInterstitialAd(placement);
            };
            raw->OnPaidEvent = [] { Log().debug("Rewarded interstitial ad has received a paid event."); };
        });
}

// The index is ignored, as a placement has a single unit in this format.
bool AdMob::ShowRewardedInterstitialAd(AdTaskRef task, int) {
    m_rewardedInterstitialTask = task;
    auto it = rewardedInterstitialAds.find(task->Placement);
    if (it != rewardedInterstitialAds.end() && it->second) {
        it->second->Show([this](const admob::Reward& r) {
            Log().debug("userEarnedRewardCallback.{}, {}", r.type, r.amount);
            // Tests for a nonzero amount with a small tolerance: 1 counts as earned, 0 does not.
            if (m_rewardedInterstitialTask)
                m_rewardedInterstitialTask->HasReward = std::abs(r.amount) > 0.001;
        });
        return true;
    }
    RequestRewardedInterstitialAd(task->Placement);
    m_rewardedInterstitialTask.reset();
    task->ReqNextAd();
    return true;
}

// Ads enter the map only once their load has succeeded, so a stored ad is a loaded one.
bool AdMob::IsRewardedInterstitialReady(AdPlacement placement) {
    auto it = rewardedInterstitialAds.find(placement);
    return it != rewardedInterstitialAds.end() && it->second;
}

// ---- big banner ------------------------------------------------------------------------------

bool AdMob::IsBigBannerReady() { return m_bigBanner && m_bigBanner->IsReady(); }

// The big banner exists only after Init has started; before that the task is passed on at once.
bool AdMob::ShowBigBanner(AdTaskRef task) {
    if (m_bigBanner)
        m_bigBanner->ShowBanner(task);
    else
        task->ReqNextAd();
    return true;
}

void AdMob::HideBigBanner() {
    if (m_bigBanner) m_bigBanner->HideBanner();
}

void AdMob::OnDestroy() {
    interstitials.clear();
    // This pointer does not own its view, so it is cleared before the banners it points into are
    // destroyed.
    m_currentBannerView = nullptr;
    banners.clear();
    rewards.clear();
    rewardedInterstitialAds.clear();
    if (m_bigBanner) m_bigBanner->OnDestroy();
}

}  // namespace pw
