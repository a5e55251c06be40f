#pragma once
// The simulated ad networks: what the three networks' SDKs would do on a phone, played out on this
// machine so the game's ad flows run for real. One component holds the whole simulated world:
//
//   - how each network serves each format (`AdSimBehaviour`: load latency, fill rate, load error
//     code, show failure, what the viewer does, a click, an SDK that never answers), read from a JSON
//     file (docs/ads.md, shipped: assets/ad_sim.json) and changed live from the console;
//   - the ad objects the SDK wrappers create (`SimAd`), their loads and shows;
//   - the one full-screen ad on screen and the banners on screen, for the ad layer to draw.
//
// Every SDK callback is queued and delivered from this component's Update, so it always reaches the
// game on the main loop and never inside the call that caused it. Times are real (unscaled) seconds:
// the game is paused while a full-screen ad shows. Fill, show-failure and click rolls come from the
// component's own generator seeded with `seed`, so a headless run is the same for the same seed.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Result.h"
#include "platform/math/RandomGenerator.h"

namespace pw {

/// The three simulated networks, by the names the simulator file and the console use.
enum class SimNetwork { AdMob, Audience, Unity };
/// The formats the networks serve.
enum class SimFormat { Banner, BigBanner, Interstitial, Rewarded, RewardedInterstitial };

/// "admob", "fb", "unity"; the display name of a network is NetworkTitle.
const char* NetworkKey(SimNetwork n);
/// "AdMob", "Audience Network", "Unity Ads": what the ad card shows.
const char* NetworkTitle(SimNetwork n);
/// "banner", "big_banner", "interstitial", "rewarded", "rewarded_interstitial".
const char* FormatKey(SimFormat f);
std::optional<SimNetwork> ParseNetwork(const std::string& key);
std::optional<SimFormat> ParseFormat(const std::string& key);

/// How one network serves one format. Times in real seconds.
struct AdSimBehaviour {
    /// What the simulated viewer of a full-screen ad does.
    enum class Viewer {
        End,    ///< watches to the end; the ad closes by itself there
        Close,  ///< closes as soon as the close button shows (a rewarded ad: no reward)
        Stay,   ///< waits for the player's taps or the console
    };
    /// Where an SDK that never answers goes silent.
    enum class Silent { None, Load, Show };

    float latency = 0.5f;  ///< from a load to its answer
    float fill = 1;        ///< chance that a load fills, 0..1
    int error = 3;         ///< error code of a load that does not fill
    float showFail = 0;    ///< chance that a show fails to present, 0..1
    Viewer viewer = Viewer::End;
    float duration = 5;    ///< length of a full-screen ad; a rewarded ad earns its reward at the end
    float closeDelay = 3;  ///< seconds before the close button of a full-screen ad shows
    float click = 0;       ///< chance that the viewer taps the ad, 0..1
    Silent silent = Silent::None;
    float refresh = 0;  ///< a placed banner reloads itself every this many seconds (0: never)
};

/// The mediation adapter class name an SDK reports for every ad it serves, per network.
struct AdSimConfig {
    std::map<SimNetwork, std::map<SimFormat, AdSimBehaviour>> behaviours;
    std::map<SimNetwork, std::string> adapterClass;
    /// Pixels per density-independent unit; 0: from the screen's short side (a phone 411 units wide,
    /// held either way).
    float displayScale = 0;
    /// False when the file was broken: every load then fails at once and nothing is served.
    bool enabled = true;

    /// Every network and format at the defaults above.
    static AdSimConfig Defaults();
    /// Reads a simulator file's text; throws AdSimError naming `label` and the field.
    static AdSimConfig Parse(const std::string& text, const std::string& label);
    /// Applies `key`=`value` (a console argument) to `b`, or leaves it and names the field.
    static Status Set(AdSimBehaviour& b, const std::string& key, const std::string& value);
    /// The behaviour as a JSON object with the file's keys.
    static nlohmann::ordered_json ToJson(const AdSimBehaviour& b);
};

class AdSimError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What an SDK wrapper hears about one of its ad objects. Unset handlers are skipped.
struct SimAdEvents {
    std::function<void()> loaded = {};
    std::function<void(int code, const std::string& message)> failedToLoad = {};
    std::function<void()> opened = {};  ///< full-screen: on screen; banner: made visible (impression)
    std::function<void(const std::string& message)> failedToShow = {};
    std::function<void()> clicked = {};
    std::function<void()> rewarded = {};             ///< the viewer reached the end of a rewarded ad
    std::function<void(bool finished)> closed = {};  ///< full-screen: gone; finished = watched to the end
};

using SimAdId = uint32_t;

/// Calls an SDK handler through a copy, so the handler may destroy the object that holds it.
template <class F, class... A>
void CallHandler(const F& handler, A&&... args) {
    if (!handler) return;
    F copy = handler;
    copy(std::forward<A>(args)...);
}

/// The full-screen ad on screen, for the ad layer to draw.
struct SimScreenAd {
    SimAdId id = 0;
    SimNetwork network = SimNetwork::AdMob;
    SimFormat format = SimFormat::Interstitial;
    std::string unitId;
    float elapsed = 0;     ///< real seconds on screen
    float duration = 5;    ///< the ad's length
    float closeDelay = 3;  ///< the close button shows from here
    float clickAt = -1;    ///< the simulated viewer taps the ad at this age (-1: never)
    AdSimBehaviour::Viewer viewer = AdSimBehaviour::Viewer::End;
    bool rewardEarned = false;
    bool canClose() const { return elapsed >= closeDelay || elapsed >= duration; }
    bool rewardedFormat() const {
        return format == SimFormat::Rewarded || format == SimFormat::RewardedInterstitial;
    }
};

/// A banner made visible by its SDK.
struct SimBannerAd {
    SimAdId id = 0;
    SimNetwork network = SimNetwork::AdMob;
    SimFormat format = SimFormat::Banner;
    float heightPx = 0;
    float widthPx = 0;
};

class AdNetworkSim;

/// Base of every SDK wrapper's ad object: one simulated ad, forgotten when the object goes. Not
/// copyable; the wrappers' handlers may capture the object, since no callback outlives it.
class SimAdHandle {
public:
    SimAdHandle(const SimAdHandle&) = delete;
    SimAdHandle& operator=(const SimAdHandle&) = delete;
    virtual ~SimAdHandle();

    const std::string& unitId() const { return m_unitId; }
    /// The class name of the mediation adapter that serves this network's ads.
    std::string MediationAdapterClassName() const;

protected:
    SimAdHandle(AdNetworkSim& sim, SimNetwork n, SimFormat f, std::string unitId, SimAdEvents events,
                float heightDp = 0, float widthDp = 0);
    /// The simulator, or null once it is gone (then every call does nothing).
    AdNetworkSim* sim() const;
    SimAdId id() const { return m_id; }

private:
    Ref<AdNetworkSim> m_sim;
    SimAdId m_id = 0;
    SimNetwork m_network;
    std::string m_unitId;
};

class AdNetworkSim : public BehaviourOf<AdNetworkSim> {
public:
    /// Seed of the fill, failure and click rolls (the game's --seed).
    uint32_t seed = 0;

    void Awake() override;
    void Update() override;

    /// Replaces the whole configuration (a loaded file).
    void Configure(AdSimConfig config);
    const AdSimConfig& config() const { return m_config; }
    /// How one network serves one format, changed in place by the console.
    AdSimBehaviour& Rule(SimNetwork n, SimFormat f);
    const std::string& AdapterClass(SimNetwork n) const;
    /// Pixels per density-independent unit (see AdSimConfig::displayScale).
    float DisplayScale() const;

    // --- Ad objects, used by the SDK wrappers. -------------------------------------------------
    /// A new ad object; `heightDp`/`widthDp` size a banner (0 width: the screen's width).
    SimAdId Create(SimNetwork n, SimFormat f, std::string unitId, SimAdEvents events, float heightDp = 0,
                   float widthDp = 0);
    /// Sets the handlers that `events` has (the others stay).
    void SetEvents(SimAdId id, SimAdEvents events);
    /// Forgets the object: its queued callbacks are dropped, a shown banner leaves the screen.
    void Destroy(SimAdId id);
    /// Starts a load; answered after the latency with loaded or failedToLoad (or never).
    void Load(SimAdId id);
    bool IsLoaded(SimAdId id) const;
    /// Shows a loaded full-screen ad; false (and nothing queued) when it is not loaded. A failure
    /// to present is reported through failedToShow.
    bool Show(SimAdId id);
    /// Makes a banner visible or hides it (a hidden banner keeps its load).
    void SetBannerVisible(SimAdId id, bool visible);
    float BannerHeightPx(SimAdId id) const;
    float BannerWidthPx(SimAdId id) const;

    // --- What is on screen, and the viewer's hand. ---------------------------------------------
    const std::optional<SimScreenAd>& ScreenAd() const { return m_screen; }
    /// Visible banners, oldest first.
    std::vector<SimBannerAd> VisibleBanners() const;
    /// The newest visible banner of `format`, if any (no list built: asked every frame).
    std::optional<SimBannerAd> NewestVisibleBanner(SimFormat format) const;
    /// The viewer closes the full-screen ad (before its end a rewarded ad earns nothing). False
    /// when none shows.
    bool CloseScreenAd();
    /// The viewer watches the full-screen ad to its end. False when none shows.
    bool FinishScreenAd();
    /// The viewer taps the ad on screen (the full-screen one, else the newest banner).
    bool ClickAd();

    /// Runs `fn` on the main loop after `delay` real seconds (an SDK's own completions).
    void Post(float delay, std::function<void()> fn);
    /// Callbacks waiting for delivery (for the console's state).
    size_t PendingCallbacks() const { return m_queue.size(); }

    ~AdNetworkSim() override;

private:
    struct Unit {
        SimNetwork network;
        SimFormat format;
        std::string unitId;
        SimAdEvents events;
        float heightDp = 0;
        float widthDp = 0;
        enum class State { Idle, Loading, Loaded, Shown } state = State::Idle;
        bool visible = false;     // banners
        float sinceRefresh = 0;   // banners: seconds since the last fill
        uint32_t loadSerial = 0;  // answers of an older load are dropped
    };
    struct Pending {
        float due = 0;
        SimAdId id = 0;
        std::function<void(Unit&)> deliver = {};  // id 0: `post` instead
        std::function<void()> post = {};
    };

    void Queue(SimAdId id, float delay, std::function<void(Unit&)> deliver);
    void Deliver();
    void Tick(float dt);
    void EndScreenAd(bool finished);
    bool Roll(float chance);
    Unit* Find(SimAdId id);
    const Unit* Find(SimAdId id) const;

    AdSimConfig m_config = AdSimConfig::Defaults();
    RandomGenerator m_random;
    std::map<SimAdId, Unit> m_units;
    std::deque<Pending> m_queue;
    std::optional<SimScreenAd> m_screen;
    std::vector<SimAdId> m_bannerOrder;  // visible banners, oldest first
    SimAdId m_nextId = 1;
    float m_now = 0;  // real seconds since Awake
};

}  // namespace pw
