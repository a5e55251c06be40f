#pragma once
// The single entry point of the ad layer. The game asks it for a banner, an interstitial or a
// rewarded video by placement, whether a rewarded video is ready, and whether an interstitial may be
// shown now. Behind it sit the network adapters (AdBase), one per network kind that the build has
// (adapterFactory) and that adDisabled does not list, created in the order AdMob, FBAd, UnityAd.
//
// Every format has an order list built from an order string ("a1,a2,f1,f2,u": network letter and
// 1-based unit number) read from the remote ad configuration (AdsRemoteConfig). Lists are refreshed
// lazily: each show request re-reads its format's string first. A show request becomes an AdTask that
// walks the list and calls the caller back exactly once, on the main loop (see AdTask.h for the
// frames). With no adapter at all every request fails that way: (false, false, AdMob).
//
// Pacing (CanPlayInterstitial): not on a level where the player just earned a rewarded video, not
// below the ruler's start level, and only more than the ruler's seconds after the last interstitial
// (PlayedInterstitialAds, which the callers make from a successful interstitial callback). Seconds
// are real seconds of the engine's unscaled clock, counted by the facade from its first frame: wall
// time in a window, frame-exact headless, and immune to changes of the device's clock.
//
// The watchdog: a full-screen ad (interstitial, rewarded video, rewarded interstitial) that an adapter
// reported on screen but whose end its network never reports would leave the caller waiting forever.
// After ShowWatchdogSeconds of real time the facade ends such a task as a failure (false, false,
// AdMob) with a warning naming the network, so the game plays on; a late report is then dropped.
//
// It lives for the whole run (kept across scene loads; a second copy destroys itself) and owns the
// adapters, the order lists, the tasks in flight and the pacing state. Nothing is persisted.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdBase.h"
#include "ads/AdShow.h"
#include "ads/AdTask.h"
#include "ads/AdTypes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/EngineField.h"
#include "platform/core/InstanceSlot.h"

namespace pw {

/// The ad layer's tunables, one set per engine (read as the Ads:: statics below).
struct AdsSettings {
    float bannerTopMargin = 10;
    float bannerBottomMargin = 10;
    bool interBidding = true;
    bool rewardBidding = true;
    bool limitBannerEvent = true;
    bool debug = false;
    float showWatchdogSeconds = 120;
};

/// What the banner is doing in this run, shared by the facade and the adapters.
struct AdsRunState {
    bool canShowBanner = false;
    float bannerHeight = 50;
};

class Ads : public BehaviourOf<Ads> {
public:
    /// Makes the adapter of one network kind, or null when the build has none for it.
    using AdapterFactory = std::function<std::unique_ptr<AdBase>(pw::Advertiser)>;

    /// The live facade; it survives scene changes, a second copy destroys itself.
    static constexpr InstanceSlot<Ads> Instance{};
    /// Set by ShowBanner, cleared by HideBanner; adapters make a freshly loaded banner visible only then.
    static constexpr EngineField<&AdsRunState::canShowBanner> CanShowBanner{};
    /// Current banner height in screen pixels, rewritten whenever a banner is placed.
    static constexpr EngineField<&AdsRunState::bannerHeight> BannerHeight{};
    static constexpr EngineField<&AdsSettings::bannerTopMargin> BannerTopMargin{};
    static constexpr EngineField<&AdsSettings::bannerBottomMargin> BannerBottomMargin{};
    /// Interstitial lists hold one AdMob entry only, and every interstitial entry uses unit index 0.
    static constexpr EngineField<&AdsSettings::interBidding> InterBidding{};
    /// The same for rewarded-video lists.
    static constexpr EngineField<&AdsSettings::rewardBidding> RewardBidding{};
    /// Suppresses the analytics FailedShow event for banners that fail to load.
    static constexpr EngineField<&AdsSettings::limitBannerEvent> LimitBannerEvent{};
    /// Debug mode: adapters use the networks' test unit ids, extra diagnostics are sent.
    static constexpr EngineField<&AdsSettings::debug> DEBUG{};
    /// Real seconds after which a full-screen ad that never reported its end is given up (see above).
    static constexpr EngineField<&AdsSettings::showWatchdogSeconds> ShowWatchdogSeconds{};

    // ---- scene settings (set before the component wakes) ----
    /// Which adapter classes exist; empty: none (every request fails, nothing is ever ready).
    AdapterFactory adapterFactory;
    std::vector<pw::Advertiser> adDisabled{pw::Advertiser::FBAd, pw::Advertiser::UnityAd};
    std::vector<pw::Advertiser> bannerDisabled{pw::Advertiser::FBAd};
    std::vector<pw::Advertiser> interstitialDisabled;
    std::vector<pw::Advertiser> rewardedVideoDisabled;
    /// The placements that get a rewarded order list (and for which adapters preload rewarded ads).
    std::vector<AdPlacement> rewardedVideoPlacements;

    Ads() = default;
    /// A copy (a template instantiated) carries the settings only: it wakes with nothing created.
    Ads(const Ads& o);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // ---- what the game calls (main loop) ----
    void ShowBanner(AdCallback callback);
    void HideBanner();
    void ShowInterstitial(AdCallback callback);
    void ShowRewardedVideo(AdCallback callback, AdPlacement placement);
    /// Whether a rewarded video marks its level as one that offers no interstitial
    /// (LastRewardVideoLevel): whatever its answer, only when the reward was earned, or never.
    enum class MarkLevel { Always, WhenRewarded, Never };
    /// The screens' rewarded video: shows one for `placement`, marks `level` as `mark` says, then
    /// answers `callback`; without an ad layer it answers at once with no request and no reward.
    static void ShowRewarded(AdPlacement placement, MarkLevel mark, int level, AdCallback callback);
    /// True when the placement has a rewarded list and one of its adapters holds a loaded ad for it.
    bool IsRewardedVideoReady(AdPlacement placement);
    /// The interstitial pacing test (see above).
    bool CanPlayInterstitial(int currentLevel);
    /// Records that an interstitial was just played at this level.
    void PlayedInterstitialAds(int currentLevel);
    /// Level of the last rewarded video, as ShowRewarded marks it.
    int LastRewardVideoLevel = 0;
    /// Whether the UI frame behind the banner is shown (the analytics remote value "banner").
    bool IsShowUIBanner() const;
    /// BannerHeight + BannerTopMargin + BannerBottomMargin.
    static float BannerAreaHeight();
    /// Always true; the AdMob adapter waits on it before its first loads.
    static bool IsIDFAFinished() { return true; }

    // ---- offered for the big banner, the rewarded interstitial and unit rotation ----
    /// Logs "ShowBigBanner", starts a BigBanner task over the AdMob entry; answers true.
    virtual bool ShowBigBanner(AdCallback callback);
    virtual bool IsBigBannerReady();
    virtual void HideBigBanner();
    virtual void ShowRewardedInterstitialAd(AdCallback callback, AdPlacement placement);
    virtual bool IsRewardedInterstitialReady(AdPlacement placement);
    /// Every adapter in creation order: BeforeResetInterstitialIds(param), then ResetInterstitialIds(param).
    void ResetInterstitialIds(int param);

    // ---- inside the ad layer ----
    /// Removes the task from the tasks in flight; the task calls it just before its callback.
    void OnTaskCompleted(const AdTask* task);
    /// Resets pacing: the last interstitial is "now", at level -100.
    void InitControl();
    /// The facade's real-time clock, in seconds since it woke.
    double RealClock() const { return m_clock; }

    // ---- read-only views (console, tests) ----
    const std::vector<std::unique_ptr<AdBase>>& adapters() const { return m_ads; }
    const AdList& bannerAds() const { return *m_bannerAds; }
    const AdList& interstitialAds() const { return *m_interstitialAds; }
    /// Rewarded lists in insertion order.
    const std::vector<std::pair<AdPlacement, AdListRef>>& rewardedVideoAds() const {
        return m_rewardedVideoAds;
    }
    const AdList& admobAds() const { return *m_admob; }
    const std::vector<AdTaskRef>& tasks() const { return m_tasks; }
    /// Real seconds since the last interstitial (or since start-up).
    double SecondsSinceLastInterstitial() const { return m_clock - m_lastInterstitialClock; }
    int lastInterstitialLevel() const { return m_lastInterstitialLevel; }
    /// The four values pacing uses now: ruler (0 time, else level), start level, seconds, levels.
    void GetInterstitialConfig(int& ruler, int& startLevel, int& timeInterval, int& levelInterval);

    /// The order string `cs` as entries over the created adapters (see ParseCfg in the docs).
    AdList ParseCfg(const std::string& cs) const;

private:
    void Init();
    void SortBanner();
    void SortInterstitial();
    void SortRewardedVideo();
    void SortAdmob();
    /// Parsed, filtered by `disabled`, and with the one-AdMob-entry rule when `bidding`.
    AdList BuildList(const std::string& order, const std::vector<pw::Advertiser>& disabled,
                     bool bidding) const;
    AdListRef RewardedList(AdPlacement placement) const;
    void StartTask(pw::AdType type, const AdListRef& list, AdCallback callback, AdPlacement placement);

    bool m_live = false;  // this copy won the Instance slot and ran Init
    std::vector<std::unique_ptr<AdBase>> m_ads;
    AdListRef m_bannerAds = std::make_shared<AdList>();
    AdListRef m_interstitialAds = std::make_shared<AdList>();
    std::vector<std::pair<AdPlacement, AdListRef>> m_rewardedVideoAds;
    AdListRef m_admob = std::make_shared<AdList>();
    std::vector<AdTaskRef> m_tasks;
    std::optional<std::string> m_lastBannerCfg;
    std::optional<std::string> m_lastInterstitialCfg;
    std::map<AdPlacement, std::string> m_lastRewardedVideoCfg;
    double m_clock = 0;
    double m_lastInterstitialClock = 0;
    int m_lastInterstitialLevel = -100;
};

}  // namespace pw
