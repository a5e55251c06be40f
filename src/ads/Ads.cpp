/*
 * Runs the game's ad requests against the network adapters it could create. Awake claims the
 * instance slot and calls Init, which creates the adapters first and the order lists after them. A
 * banner, interstitial or rewarded-video request refreshes its list from the remote order string,
 * then wraps it in an AdTask that stays in m_tasks until it reports through OnTaskCompleted.
 * Update advances the one clock that the watchdog and the interstitial pacing both measure with.
 */
#include "ads/Ads.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "ads/AdsRemoteConfig.h"
#include "ads/Logger.h"
#include "analytics/GAWrapper.h"
#include "framework/SceneSingleton.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/sdk/ToastMessage.h"

namespace pw {

namespace {

bool Listed(const std::vector<Advertiser>& list, Advertiser a) {
    return std::find(list.begin(), list.end(), a) != list.end();
}

bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

// The types the watchdog in Update may end. Banner and BigBanner are left out, so they can stay on
// screen for any length of time.
bool IsFullScreen(AdType t) {
    return t == AdType::Interstitial || t == AdType::RewardedVideo || t == AdType::RewardedInterstitial;
}

}  // namespace

// Members not named here take their default initialisers, so the copy gets empty lists of its own,
// a zero clock and m_live false.
Ads::Ads(const Ads& o)
    : BehaviourOf<Ads>(o),
      adapterFactory(o.adapterFactory),
      adDisabled(o.adDisabled),
      bannerDisabled(o.bannerDisabled),
      interstitialDisabled(o.interstitialDisabled),
      rewardedVideoDisabled(o.rewardedVideoDisabled),
      rewardedVideoPlacements(o.rewardedVideoPlacements) {}

// ---- start-up and teardown -------------------------------------------------------------------

void Ads::Awake() {
    // A copy that loses the slot leaves with m_live still false, so its OnDestroy does nothing and
    // cannot release the winner's slot.
    if (!ClaimInstance(Instance, this, InstancePolicy::FirstStaysAcrossScenes)) return;
    m_live = true;
    Init();
}

void Ads::Init() {
    ToastMessage::Init();
    AdsRemoteConfig::Init();
    m_ads.clear();
    for (pw::Advertiser kind : {pw::Advertiser::AdMob, pw::Advertiser::FBAd, pw::Advertiser::UnityAd}) {
        if (Listed(adDisabled, kind) || !adapterFactory) continue;
        std::unique_ptr<AdBase> ad = adapterFactory(kind);
        if (!ad) continue;
        // The raw pointer is taken before the move, which leaves `ad` empty.
        AdBase* raw = ad.get();
        m_ads.push_back(std::move(ad));
        raw->InitSdkParams();
        StartCoroutine(raw->Init());
    }
    // The lists come after the loop because ParseCfg makes entries only for adapters already in
    // m_ads. A string parsed too early would be remembered as handled, and its shorter list would
    // stay until the string changed.
    SortBanner();
    SortInterstitial();
    SortRewardedVideo();
    SortAdmob();
    InitControl();
}

void Ads::OnDestroy() {
    if (!m_live) return;
    for (auto& ad : m_ads) ad->OnDestroy();
    StopAllCoroutines();
    // Tasks still in flight never call back; drop them before the adapters they point at.
    m_tasks.clear();
    ReleaseInstance(Instance, this);
}

void Ads::Update() {
    m_clock += Time::unscaledDeltaTime();
    // The watchdog: see the header. Copy first, Abandon only schedules the delivery.
    for (const AdTaskRef& task : std::vector<AdTaskRef>(m_tasks)) {
        if (task->IsFinished() || !task->showUnderWay() || !IsFullScreen(task->AdType)) continue;
        // The age runs from askedAt(). With the default 120 s, a task asked for at 30 is still
        // left alone at 150 and given up on the first frame after that.
        if (m_clock - task->askedAt() <= ShowWatchdogSeconds) continue;
        Log().warn("ads: {} showed a {} ad for {} but never reported its end within {} s; giving up on it",
                   task->Current ? ToString(task->Current->adBase->Advertiser()) : "?",
                   ToString(task->AdType), ToString(task->Placement), ShowWatchdogSeconds);
        task->Abandon();
    }
}

void Ads::InitControl() {
    // The time rule thus counts from start-up, while level -100 keeps the level rule from holding
    // back the first interstitial: at level 1 with an interval of 3, 1 - (-100) = 101 is more than
    // 2.
    m_lastInterstitialClock = m_clock;
    m_lastInterstitialLevel = -100;
}

// ---- order lists -----------------------------------------------------------------------------

AdList Ads::ParseCfg(const std::string& cs) const {
    AdList tmp;
    std::vector<std::string> unknown;
    size_t start = 0;
    // The bound is <= so that the text after the last comma is still read; with no comma left,
    // start jumps past the end and the loop stops.
    while (start <= cs.size()) {
        const size_t comma = cs.find(',', start);
        std::string part = cs.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        start = comma == std::string::npos ? cs.size() + 1 : comma + 1;
        for (char& c : part) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (part.empty()) continue;
        pw::Advertiser kind;
        switch (part[0]) {
            case 'a':
                kind = pw::Advertiser::AdMob;
                break;
            case 'f':
                kind = pw::Advertiser::FBAd;
                break;
            case 'u':
                kind = pw::Advertiser::UnityAd;
                break;
            default:
                if (!std::isspace(static_cast<unsigned char>(part[0]))) unknown.push_back(part);
                continue;
        }
        // The unit number is 1-based; anything that is not a number (or below 1) means the first unit.
        int number = 0;
        const char* b = part.data() + 1;
        const char* e = part.data() + part.size();
        auto [end, ec] = std::from_chars(b, e, number);
        // "a2" gives number 2 and index 1. "a", "a0", "a2x" and a number too large for int all
        // give -1, which max lifts to 0.
        const int idIdx = std::max(0, ec == std::errc() && end == e && b != e ? number - 1 : -1);
        // A known network without an adapter adds no entry and no warning. The entry holds a plain
        // pointer, so it is valid only while m_ads keeps the adapter.
        for (const auto& ad : m_ads) {
            if (ad->Advertiser() != kind) continue;
            tmp.push_back({ad.get(), idIdx});
            break;
        }
    }
    if (!unknown.empty()) {
        std::string codes;
        for (const auto& u : unknown) codes += (codes.empty() ? "" : ", ") + u;
        AdsRemoteConfig::Warn(
            fmt::format("order string \"{}\": unknown network code(s) {} skipped "
                        "(a = AdMob, f = FBAd, u = UnityAd)",
                        cs, codes));
    }
    return tmp;
}

// With bidding on and both networks available, "a2,f1,a1,f2" becomes AdMob 0, FBAd 0, FBAd 1: the
// first AdMob entry keeps its place but gets index 0, and later ones are dropped.
AdList Ads::BuildList(const std::string& order, const std::vector<pw::Advertiser>& disabled,
                      bool bidding) const {
    AdList out;
    bool haveAdMob = false;
    for (AdShow e : ParseCfg(order)) {
        const pw::Advertiser kind = e.adBase->Advertiser();
        if (Listed(disabled, kind)) continue;
        if (bidding && kind == pw::Advertiser::AdMob) {
            if (haveAdMob) continue;
            haveAdMob = true;
            e.IdIdx = 0;
        }
        out.push_back(e);
    }
    return out;
}

void Ads::SortBanner() {
    const std::string order = AdsRemoteConfig::GetBannerOrder();
    Logger::Log("SortBanner: " + order);
    // A blank string keeps the current list, and an unchanged one saves the parsing. New entries
    // are written into the existing list object, so every holder of m_bannerAds sees them.
    if (IsBlank(order) || order == m_lastBannerCfg) return;
    *m_bannerAds = BuildList(order, bannerDisabled, false);
    m_lastBannerCfg = order;
}

void Ads::SortInterstitial() {
    const std::string order = AdsRemoteConfig::GetInterstitialOrder();
    Logger::Log("SortInterstitial: " + order);
    if (IsBlank(order) || order == m_lastInterstitialCfg) return;
    *m_interstitialAds = BuildList(order, interstitialDisabled, InterBidding);
    m_lastInterstitialCfg = order;
}

void Ads::SortRewardedVideo() {
    for (AdPlacement placement : rewardedVideoPlacements) {
        const std::string order = AdsRemoteConfig::GetRewardedVideoOrder(placement);
        Logger::Log("SortRewardedVideo: " + order);
        if (IsBlank(order)) continue;
        if (auto it = m_lastRewardedVideoCfg.find(placement);
            it != m_lastRewardedVideoCfg.end() && it->second == order)
            continue;
        // A new list object: a rewarded task under way keeps walking the one it was given.
        auto list = std::make_shared<AdList>(BuildList(order, rewardedVideoDisabled, RewardBidding));
        // An existing slot is replaced in place, so the vector keeps its insertion order.
        // ShowRewardedVideo relies on that when it borrows the front list.
        auto slot = std::find_if(m_rewardedVideoAds.begin(), m_rewardedVideoAds.end(),
                                 [&](const auto& p) { return p.first == placement; });
        if (slot == m_rewardedVideoAds.end())
            m_rewardedVideoAds.emplace_back(placement, std::move(list));
        else
            slot->second = std::move(list);
        m_lastRewardedVideoCfg[placement] = order;
    }
}

// Holds at most one entry, unit index 0, whatever the order strings say. Without an AdMob adapter
// it stays empty, and the big banner and rewarded interstitial are then never ready.
void Ads::SortAdmob() {
    m_admob->clear();
    for (const auto& ad : m_ads)
        if (ad->Advertiser() == pw::Advertiser::AdMob) {
            m_admob->push_back({ad.get(), 0});
            break;
        }
}

AdListRef Ads::RewardedList(AdPlacement placement) const {
    for (const auto& [p, list] : m_rewardedVideoAds)
        if (p == placement) return list;
    return nullptr;
}

// ---- show requests ---------------------------------------------------------------------------

void Ads::StartTask(pw::AdType type, const AdListRef& list, AdCallback callback, AdPlacement placement) {
    auto task = std::make_shared<AdTask>(type, list, std::move(callback));
    task->Placement = placement;
    // Registered before the first request, so that a task which ends inside ReqNextAd can already
    // be found by OnTaskCompleted. The local shared_ptr keeps it alive until ReqNextAd returns.
    m_tasks.push_back(task);
    task->ReqNextAd();
}

void Ads::ShowBanner(AdCallback callback) {
    CanShowBanner = true;
    Logger::Log("ShowBanner");
    SortBanner();
    Logger::Log("ShowBanner: " + FormatEntries(*m_bannerAds));
    StartTask(pw::AdType::Banner, m_bannerAds, std::move(callback), AdPlacement::Banner);
}

void Ads::HideBanner() {
    // Cleared first, so that a banner which finishes loading later stays hidden. With "a1,a2" the
    // same adapter is in the list twice and gets two calls.
    CanShowBanner = false;
    for (const AdShow& e : *m_bannerAds) e.adBase->HideBanner();
}

void Ads::ShowInterstitial(AdCallback callback) {
    Logger::Log("ShowInterstitial");
    SortInterstitial();
    Logger::Log("ShowInterstitial: " + FormatEntries(*m_interstitialAds));
    // BuildList resets only the AdMob entry, so this brings the other networks to index 0 as well:
    // "a1,u2" ends with both at 0.
    if (InterBidding)
        for (AdShow& e : *m_interstitialAds) e.IdIdx = 0;
    StartTask(pw::AdType::Interstitial, m_interstitialAds, std::move(callback), AdPlacement::Interstitial);
}

void Ads::ShowRewarded(AdPlacement placement, MarkLevel mark, int level, AdCallback callback) {
    Ads* ads = Instance;
    // Without a facade the callback runs inside this call, so callers must be ready for an answer
    // before ShowRewarded returns.
    if (!ads) {
        if (callback) callback(false, false, Advertiser::AdMob);
        return;
    }
    ads->ShowRewardedVideo(
        [mark, level, callback = std::move(callback)](bool isReqSucc, bool isRewarded, Advertiser ad) {
            const bool marks =
                mark == MarkLevel::Always || (mark == MarkLevel::WhenRewarded && isReqSucc && isRewarded);
            // Instance is read again because the facade may be gone by the time the ad ends. The
            // level is stored before the caller's callback, so CanPlayInterstitial called from
            // there already sees it.
            if (Ads* a = Instance; a && marks) a->LastRewardVideoLevel = level;
            if (callback) callback(isReqSucc, isRewarded, ad);
        },
        placement);
}

void Ads::ShowRewardedVideo(AdCallback callback, AdPlacement placement) {
    Logger::Log("ShowRewardedVideo");
    SortRewardedVideo();
    // A placement without a list of its own borrows the first list there is.
    AdListRef list = RewardedList(placement);
    if (!list)
        list = m_rewardedVideoAds.empty() ? std::make_shared<AdList>() : m_rewardedVideoAds.front().second;
    Logger::Log(fmt::format("ShowRewardedVideo<{0}>: {1}", ToString(placement), FormatEntries(*list)));
    if (RewardBidding)
        for (AdShow& e : *list) e.IdIdx = 0;
    StartTask(pw::AdType::RewardedVideo, list, std::move(callback), placement);
}

bool Ads::IsRewardedVideoReady(AdPlacement placement) {
    // Looks at the list as last built, without re-reading the order string, and does not borrow
    // another placement's list.
    const AdListRef list = RewardedList(placement);
    if (!list) return false;
    return std::any_of(list->begin(), list->end(),
                       [&](const AdShow& e) { return e.adBase->IsRewardedVideoReady(placement); });
}

bool Ads::ShowBigBanner(AdCallback callback) {
    Logger::Log("ShowBigBanner");
    StartTask(pw::AdType::BigBanner, m_admob, std::move(callback), AdPlacement::Banner);
    return true;
}

bool Ads::IsBigBannerReady() {
    return std::any_of(m_admob->begin(), m_admob->end(),
                       [](const AdShow& e) { return e.adBase->IsBigBannerReady(); });
}

void Ads::HideBigBanner() {
    for (const AdShow& e : *m_admob) e.adBase->HideBigBanner();
}

void Ads::ShowRewardedInterstitialAd(AdCallback callback, AdPlacement placement) {
    StartTask(pw::AdType::RewardedInterstitial, m_admob, std::move(callback), placement);
}

bool Ads::IsRewardedInterstitialReady(AdPlacement placement) {
    return std::any_of(m_admob->begin(), m_admob->end(),
                       [&](const AdShow& e) { return e.adBase->IsRewardedInterstitialReady(placement); });
}

void Ads::ResetInterstitialIds(int param) {
    for (auto& ad : m_ads) {
        ad->BeforeResetInterstitialIds(param);
        ad->ResetInterstitialIds(param);
    }
}

void Ads::OnTaskCompleted(const AdTask* task) {
    // Drops the facade's reference, which may be the last one, so a task that goes on after this
    // call needs a reference of its own.
    std::erase_if(m_tasks, [&](const AdTaskRef& t) { return t.get() == task; });
}

// ---- pacing ----------------------------------------------------------------------------------

bool Ads::IsShowUIBanner() const { return GAWrapper::IsShowUIBanner(); }

float Ads::BannerAreaHeight() { return BannerHeight + BannerTopMargin + BannerBottomMargin; }

void Ads::GetInterstitialConfig(int& ruler, int& startLevel, int& timeInterval, int& levelInterval) {
    // The new ruler has only a start level and a time, so ruler 0 selects the time rule and
    // levelInterval is just filled in.
    if (AdsRemoteConfig::EnableNewInterstitialRuler) {
        ruler = 0;
        AdsRemoteConfig::GetInterstitialRuler(startLevel, timeInterval);
        levelInterval = 1;
        return;
    }
    ruler = GAWrapper::InterstitialRuler();
    startLevel = GAWrapper::InterstitialStartLevel();
    timeInterval = GAWrapper::InterstitialInterval();
    levelInterval = GAWrapper::InterstitialLevel();
}

bool Ads::CanPlayInterstitial(int currentLevel) {
    if (!GAWrapper::ShowAd()) return false;
    // No interstitial on a level where the player has just earned a rewarded video.
    if (currentLevel == LastRewardVideoLevel) return false;
    int ruler = 0, startLevel = 0, timeInterval = 0, levelInterval = 0;
    GetInterstitialConfig(ruler, startLevel, timeInterval, levelInterval);
    Log().debug("GetInterstitialConfig:{0},{1},{2},{3}", ruler, startLevel, timeInterval, levelInterval);
    if (currentLevel < startLevel) return false;
    // With the last interstitial at level 5 and levelInterval 3, level 7 gives 2 > 2 and waits,
    // while level 8 gives 3 > 2 and passes.
    if (ruler != 0) return currentLevel - m_lastInterstitialLevel > levelInterval - 1;
    return SecondsSinceLastInterstitial() > timeInterval;
}

void Ads::PlayedInterstitialAds(int currentLevel) {
    // Both marks are stored whichever rule is active, because the configuration is read anew for
    // each test and may switch rules.
    m_lastInterstitialClock = m_clock;
    m_lastInterstitialLevel = currentLevel;
}

}  // namespace pw
