/*
 * Plays three ad networks on a simulated clock. An ad is a unit, found by id, that moves between
 * idle, loading, loaded and shown under the behaviour configured for its network and format. Load,
 * Show and the other calls put the resulting events in a queue; each Update moves the clock, lets
 * Tick advance the full-screen ad and the banners, then has Deliver run the events that are due. A
 * callback finds its unit again by id, so an ad destroyed meanwhile gets nothing. Behaviour starts
 * from built-in defaults, which JSON or single keys override.
 */
#include "platform/sdk/AdNetworkSim.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FromChars.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/store/JsonReader.h"

namespace pw {

namespace {

constexpr SimNetwork kNetworks[] = {SimNetwork::AdMob, SimNetwork::Audience, SimNetwork::Unity};
constexpr SimFormat kFormats[] = {SimFormat::Banner, SimFormat::BigBanner, SimFormat::Interstitial,
                                  SimFormat::Rewarded, SimFormat::RewardedInterstitial};
// A 1080-pixel-wide phone at 2.625 pixels per unit is 411.43 units wide.
constexpr float kPhoneWidthDp = 1080.0f / 2.625f;

// Decides which network and format pairs exist: Defaults creates behaviours only for them and
// Parse refuses the rest. Only AdMob takes the big banner and the rewarded interstitial.
bool Serves(SimNetwork n, SimFormat f) {
    if (n == SimNetwork::AdMob) return true;
    return f == SimFormat::Banner || f == SimFormat::Interstitial || f == SimFormat::Rewarded;
}

// The words must match the ones Apply accepts, or a behaviour written by ToJson could not be read
// back.
const char* ViewerKey(AdSimBehaviour::Viewer v) {
    switch (v) {
        case AdSimBehaviour::Viewer::End:
            return "end";
        case AdSimBehaviour::Viewer::Close:
            return "close";
        case AdSimBehaviour::Viewer::Stay:
            return "stay";
    }
    return "end";
}
const char* SilentKey(AdSimBehaviour::Silent s) {
    switch (s) {
        case AdSimBehaviour::Silent::None:
            return "none";
        case AdSimBehaviour::Silent::Load:
            return "load";
        case AdSimBehaviour::Silent::Show:
            return "show";
    }
    return "none";
}

// With where "ads: admob.banner" and key "fill" a message reads: ads: admob.banner: field "fill"
// must be a number in [0, 1]. An empty where, as Set passes, drops the prefix.
std::string Field(const std::string& where, const std::string& key, const std::string& problem) {
    return (where.empty() ? "" : where + ": ") + "field \"" + key + "\" " + problem;
}

float Number(const nlohmann::ordered_json& v, const std::string& where, const std::string& key, float lo,
             float hi) {
    // The type test comes first because reading a string as a double throws the JSON library's own
    // error. The comparison is made in double, before narrowing, with both bounds allowed: for
    // fill, 0 and 1 pass and 1.5 throws.
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < lo || v.get<double>() > hi) {
        const bool unbounded = hi >= 1e9f;
        throw AdSimError(Field(where, key,
                               unbounded ? "must be a number >= " + std::to_string(static_cast<int>(lo))
                                         : "must be a number in [" + std::to_string(static_cast<int>(lo)) +
                                               ", " + std::to_string(static_cast<int>(hi)) + "]"));
    }
    return v.get<float>();
}

// One behaviour field from a JSON value; throws naming the field.
void Apply(AdSimBehaviour& b, const std::string& key, const nlohmann::ordered_json& v,
           const std::string& where) {
    constexpr float kLong = 3600;  // an hour: anything longer is a typo
    if (key == "latency") {
        b.latency = Number(v, where, key, 0, kLong);
    } else if (key == "fill") {
        b.fill = Number(v, where, key, 0, 1);
    } else if (key == "error") {
        if (!v.is_number_integer()) throw AdSimError(Field(where, key, "must be a whole number"));
        b.error = v.get<int>();
    } else if (key == "show_fail") {
        b.showFail = Number(v, where, key, 0, 1);
    } else if (key == "click") {
        b.click = Number(v, where, key, 0, 1);
    } else if (key == "duration") {
        b.duration = Number(v, where, key, 0, kLong);
    } else if (key == "close_delay") {
        b.closeDelay = Number(v, where, key, 0, kLong);
    } else if (key == "refresh") {
        b.refresh = Number(v, where, key, 0, kLong);
    } else if (key == "viewer") {
        // A value that is not a string becomes an empty one, matches no word and ends in the same
        // error.
        const std::string s = v.is_string() ? v.get<std::string>() : "";
        if (s == "end")
            b.viewer = AdSimBehaviour::Viewer::End;
        else if (s == "close")
            b.viewer = AdSimBehaviour::Viewer::Close;
        else if (s == "stay")
            b.viewer = AdSimBehaviour::Viewer::Stay;
        else
            throw AdSimError(Field(where, key, "must be \"end\", \"close\" or \"stay\""));
    } else if (key == "silent") {
        const std::string s = v.is_string() ? v.get<std::string>() : "";
        if (s == "none")
            b.silent = AdSimBehaviour::Silent::None;
        else if (s == "load")
            b.silent = AdSimBehaviour::Silent::Load;
        else if (s == "show")
            b.silent = AdSimBehaviour::Silent::Show;
        else
            throw AdSimError(Field(where, key, "must be \"none\", \"load\" or \"show\""));
    } else {
        throw AdSimError((where.empty() ? "" : where + ": ") + "unknown field \"" + key +
                         "\" (latency, fill, error, show_fail, viewer, duration, close_delay, click, "
                         "silent, refresh)");
    }
}

}  // namespace

const char* NetworkKey(SimNetwork n) {
    switch (n) {
        case SimNetwork::AdMob:
            return "admob";
        case SimNetwork::Audience:
            return "fb";
        case SimNetwork::Unity:
            return "unity";
    }
    return "admob";
}
const char* NetworkTitle(SimNetwork n) {
    switch (n) {
        case SimNetwork::AdMob:
            return "AdMob";
        case SimNetwork::Audience:
            return "Audience Network";
        case SimNetwork::Unity:
            return "Unity Ads";
    }
    return "AdMob";
}
const char* FormatKey(SimFormat f) {
    switch (f) {
        case SimFormat::Banner:
            return "banner";
        case SimFormat::BigBanner:
            return "big_banner";
        case SimFormat::Interstitial:
            return "interstitial";
        case SimFormat::Rewarded:
            return "rewarded";
        case SimFormat::RewardedInterstitial:
            return "rewarded_interstitial";
    }
    return "banner";
}
std::optional<SimNetwork> ParseNetwork(const std::string& key) {
    for (SimNetwork n : kNetworks)
        if (key == NetworkKey(n)) return n;
    return std::nullopt;
}
std::optional<SimFormat> ParseFormat(const std::string& key) {
    for (SimFormat f : kFormats)
        if (key == FormatKey(f)) return f;
    return std::nullopt;
}

// --- Configuration ----------------------------------------------------------------------------

AdSimConfig AdSimConfig::Defaults() {
    AdSimConfig c;
    for (SimNetwork n : kNetworks)
        for (SimFormat f : kFormats)
            if (Serves(n, f)) c.behaviours[n][f] = AdSimBehaviour{};
    c.adapterClass[SimNetwork::AdMob] = "com.google.ads.mediation.admob.AdMobAdapter";
    c.adapterClass[SimNetwork::Audience] = "AudienceNetwork";
    c.adapterClass[SimNetwork::Unity] = "UnityAds";
    return c;
}

AdSimConfig AdSimConfig::Parse(const std::string& text, const std::string& label) {
    const Result<nlohmann::ordered_json> parsed = TryParseJson(text, label);
    if (!parsed) throw AdSimError(parsed.error);
    const nlohmann::ordered_json& doc = *parsed;
    if (!doc.is_object()) throw AdSimError(label + ": must be a JSON object");
    // Starts from the defaults, so a document names only what differs. An error throws before c is
    // returned, so the caller never gets half a configuration.
    AdSimConfig c = Defaults();
    for (const auto& [key, value] : doc.items()) {
        // Keys that start with an underscore are skipped here and at the two levels below,
        // whatever their value.
        if (key.starts_with("_")) continue;
        if (key == "display_scale") {
            c.displayScale = Number(value, label, key, 0, 100);
            continue;
        }
        const auto network = ParseNetwork(key);
        if (!network) throw AdSimError(label + ": unknown network \"" + key + "\" (admob, fb, unity)");
        if (!value.is_object()) throw AdSimError(label + ": field \"" + key + "\" must be an object");
        for (const auto& [fkey, fvalue] : value.items()) {
            if (fkey.starts_with("_")) continue;
            const std::string where = label + ": " + key;
            if (fkey == "adapter") {
                if (!fvalue.is_string() || fvalue.get<std::string>().empty())
                    throw AdSimError(Field(where, fkey, "must be a non-empty string"));
                c.adapterClass[*network] = fvalue.get<std::string>();
                continue;
            }
            const auto format = ParseFormat(fkey);
            if (!format || !Serves(*network, *format))
                throw AdSimError(where + ": " + key + " serves no format \"" + fkey + "\"");
            if (!fvalue.is_object()) throw AdSimError(Field(where, fkey, "must be an object"));
            // The pair is served, so Defaults has made its entry; fields the document leaves out
            // keep their default.
            AdSimBehaviour& b = c.behaviours[*network][*format];
            for (const auto& [bkey, bvalue] : fvalue.items())
                if (!bkey.starts_with("_")) Apply(b, bkey, bvalue, where + "." + fkey);
        }
    }
    return c;
}

Status AdSimConfig::Set(AdSimBehaviour& b, const std::string& key, const std::string& value) {
    // A console value is a number when it reads as one, else a word.
    nlohmann::ordered_json v = value;
    double d = 0;
    const char* end = value.data() + value.size();
    // The whole text must read as a number: "5s" stops before the end and stays a string, which a
    // numeric field then refuses.
    if (auto r = FromChars(value.data(), end, d); r.ec == std::errc() && r.ptr == end) {
        // Text without a point or exponent becomes an integer, since the error field takes nothing
        // else: "3" is accepted there, "3.0" is not.
        if (value.find_first_of(".eE") == std::string::npos)
            v = static_cast<long long>(d);
        else
            v = d;
    }
    try {
        // The field is set on a copy, so b stays as it was when Apply throws.
        AdSimBehaviour changed = b;
        Apply(changed, key, v, "");
        b = changed;
        return {};
    } catch (const AdSimError& e) {
        return Status::Fail(e.what());
    }
}

nlohmann::ordered_json AdSimConfig::ToJson(const AdSimBehaviour& b) {
    return {{"latency", b.latency},
            {"fill", b.fill},
            {"error", b.error},
            {"show_fail", b.showFail},
            {"viewer", ViewerKey(b.viewer)},
            {"duration", b.duration},
            {"close_delay", b.closeDelay},
            {"click", b.click},
            {"silent", SilentKey(b.silent)},
            {"refresh", b.refresh}};
}

// --- The simulated world ----------------------------------------------------------------------

void AdNetworkSim::Awake() { m_random.InitState(seed); }

// Loads already under way keep the result drawn for them, and the ad on screen keeps its copied
// timing; new rules count from the next Load, Show or refresh.
void AdNetworkSim::Configure(AdSimConfig config) { m_config = std::move(config); }

// A pair without an entry gets a default one on first use. The reference points into the live
// configuration.
AdSimBehaviour& AdNetworkSim::Rule(SimNetwork n, SimFormat f) { return m_config.behaviours[n][f]; }

const std::string& AdNetworkSim::AdapterClass(SimNetwork n) const {
    static const std::string none;
    auto it = m_config.adapterClass.find(n);
    return it == m_config.adapterClass.end() ? none : it->second;
}

float AdNetworkSim::DisplayScale() const {
    if (m_config.displayScale > 0) return m_config.displayScale;
    // A device's density does not turn with it: the short side is the phone's width either way.
    const glm::ivec2 screen = Engine::Exists() ? Engine::Get().input().screenSize() : glm::ivec2{0, 0};
    // The short side gives 1080 / 411.43 = 2.625 for both 1080 x 1920 and 1920 x 1080; 540 x 960
    // gives 1.3125. A screen of size 0, or no engine, gives 1.
    const float across = static_cast<float>(std::min(screen.x, screen.y));
    return across > 0 ? across / kPhoneWidthDp : 1;
}

AdNetworkSim::Unit* AdNetworkSim::Find(SimAdId id) {
    auto it = m_units.find(id);
    return it == m_units.end() ? nullptr : &it->second;
}
const AdNetworkSim::Unit* AdNetworkSim::Find(SimAdId id) const {
    auto it = m_units.find(id);
    return it == m_units.end() ? nullptr : &it->second;
}

bool AdNetworkSim::Roll(float chance) {
    // A certain outcome draws no random number, so chances of 0 or 1 do not shift the sequence
    // that other rolls get.
    if (chance <= 0) return false;
    if (chance >= 1) return true;
    return m_random.value() < chance;
}

SimAdId AdNetworkSim::Create(SimNetwork n, SimFormat f, std::string unitId, SimAdEvents events,
                             float heightDp, float widthDp) {
    // Ids only count up, so a callback still queued for a destroyed ad cannot reach a later one.
    const SimAdId id = m_nextId++;
    Unit u{.network = n, .format = f, .unitId = std::move(unitId), .events = std::move(events)};
    u.heightDp = heightDp;
    u.widthDp = widthDp;
    m_units.emplace(id, std::move(u));
    return id;
}

void AdNetworkSim::SetEvents(SimAdId id, SimAdEvents events) {
    Unit* u = Find(id);
    if (!u) return;
    // Only handlers that are set replace the old ones, so a handler cannot be cleared this way.
    auto merge = [](auto& into, auto& from) {
        if (from) into = std::move(from);
    };
    merge(u->events.loaded, events.loaded);
    merge(u->events.failedToLoad, events.failedToLoad);
    merge(u->events.opened, events.opened);
    merge(u->events.failedToShow, events.failedToShow);
    merge(u->events.clicked, events.clicked);
    merge(u->events.rewarded, events.rewarded);
    merge(u->events.closed, events.closed);
}

void AdNetworkSim::Destroy(SimAdId id) {
    // Frees the screen at once, without a closed event; otherwise Show would keep failing other
    // ads.
    if (m_screen && m_screen->id == id) m_screen.reset();
    std::erase(m_bannerOrder, id);
    m_units.erase(id);  // queued callbacks find nothing and are dropped
}

void AdNetworkSim::Queue(SimAdId id, float delay, std::function<void(Unit&)> deliver) {
    // Even with a delay of 0 the callback waits for Deliver, so no handler runs inside the call
    // that caused it.
    m_queue.push_back({m_now + delay, id, std::move(deliver)});
}

void AdNetworkSim::Load(SimAdId id) {
    Unit* u = Find(id);
    // An ad on screen cannot be reloaded; one that is loading or loaded can, and starts over.
    if (!u || u->state == Unit::State::Shown) return;
    const AdSimBehaviour& b = Rule(u->network, u->format);
    // Marks the newest request. For a new ad with a latency of 2 s and calls at 0 s and 1 s, the
    // answer at 2 s carries serial 1 while the unit holds 2 and is dropped; the answer at 3 s
    // counts.
    const uint32_t serial = ++u->loadSerial;
    u->state = Unit::State::Loading;
    if (!m_config.enabled) {
        Queue(id, 0, [serial](Unit& unit) {
            if (unit.loadSerial != serial) return;
            unit.state = Unit::State::Idle;
            CallHandler(unit.events.failedToLoad, 0, "Internal error: ad networks are off");
        });
        return;
    }
    if (b.silent == AdSimBehaviour::Silent::Load) return;  // the SDK never answers
    const bool filled = Roll(b.fill);
    const int code = b.error;
    Queue(id, b.latency, [serial, filled, code](Unit& unit) {
        if (unit.loadSerial != serial) return;
        if (filled) {
            unit.state = Unit::State::Loaded;
            unit.sinceRefresh = 0;
            CallHandler(unit.events.loaded);
        } else {
            unit.state = Unit::State::Idle;
            CallHandler(unit.events.failedToLoad, code,
                        code == 3 ? "No fill" : "Load error " + std::to_string(code));
        }
    });
}

bool AdNetworkSim::IsLoaded(SimAdId id) const {
    const Unit* u = Find(id);
    return u && u->state == Unit::State::Loaded;
}

// Returns true whenever a loaded ad was used up, even if it then fails to present; false means
// nothing happened and no event follows.
bool AdNetworkSim::Show(SimAdId id) {
    Unit* u = Find(id);
    if (!u || u->state != Unit::State::Loaded) return false;
    const AdSimBehaviour& b = Rule(u->network, u->format);
    u->state = Unit::State::Shown;
    // The unit stays Shown without taking the screen: Load and Show refuse it from here on, but
    // other ads can still be presented.
    if (b.silent == AdSimBehaviour::Silent::Show) return true;  // consumed, never heard of again
    // One full-screen ad at a time, across all networks. A taken screen fails the ad without
    // drawing a random number.
    if (m_screen || Roll(b.showFail)) {
        const std::string why = m_screen ? "Another ad is already showing" : "The ad failed to present";
        Queue(id, 0, [why](Unit& unit) {
            unit.state = Unit::State::Idle;
            CallHandler(unit.events.failedToShow, why);
        });
        return true;
    }
    SimScreenAd s{.id = id, .network = u->network, .format = u->format, .unitId = u->unitId};
    s.duration = std::max(b.duration, 0.0f);
    s.closeDelay = b.closeDelay;
    s.viewer = b.viewer;
    // A 30 s ad is clicked at 12 s, one with a duration of 0 at the first Tick.
    if (Roll(b.click)) s.clickAt = s.duration * 0.4f;
    m_screen = s;
    Queue(id, 0, [](Unit& unit) { CallHandler(unit.events.opened); });
    return true;
}

void AdNetworkSim::SetBannerVisible(SimAdId id, bool visible) {
    Unit* u = Find(id);
    if (!u) return;
    const bool was = u->visible;
    u->visible = visible;
    // Removed first so that an id is listed once; showing a visible banner again moves it to the
    // end, the newest place. Visibility is kept apart from loading, so a banner may be shown
    // before its load has answered.
    std::erase(m_bannerOrder, id);
    if (visible) m_bannerOrder.push_back(id);
    if (visible && !was && u->state == Unit::State::Loaded)
        Queue(id, 0, [](Unit& unit) { CallHandler(unit.events.opened); });
}

float AdNetworkSim::BannerHeightPx(SimAdId id) const {
    const Unit* u = Find(id);
    return u ? u->heightDp * DisplayScale() : 0;
}

float AdNetworkSim::BannerWidthPx(SimAdId id) const {
    const Unit* u = Find(id);
    if (!u) return 0;
    if (u->widthDp > 0) return u->widthDp * DisplayScale();
    return Engine::Exists() ? static_cast<float>(Engine::Get().input().screenSize().x) : 0;
}

std::vector<SimBannerAd> AdNetworkSim::VisibleBanners() const {
    std::vector<SimBannerAd> out;
    for (SimAdId id : m_bannerOrder) {
        const Unit* u = Find(id);
        // A banner loading again through Load drops out until the answer; one refreshed by Tick
        // stays Loaded and in the list.
        if (!u || u->state != Unit::State::Loaded) continue;
        out.push_back({id, u->network, u->format, BannerHeightPx(id), BannerWidthPx(id)});
    }
    return out;
}

std::optional<SimBannerAd> AdNetworkSim::NewestVisibleBanner(SimFormat format) const {
    for (auto it = m_bannerOrder.rbegin(); it != m_bannerOrder.rend(); ++it) {
        const Unit* u = Find(*it);
        if (u && u->state == Unit::State::Loaded && u->format == format)
            return SimBannerAd{*it, u->network, u->format, BannerHeightPx(*it), BannerWidthPx(*it)};
    }
    return std::nullopt;
}

void AdNetworkSim::EndScreenAd(bool finished) {
    if (!m_screen) return;
    // Copied, as the reset destroys the original. The screen is free from here, though the unit
    // stays Shown until the callback runs.
    const SimScreenAd s = *m_screen;
    m_screen.reset();
    // Tick may have given the reward already at full duration. A 30 s rewarded ad finished at 10 s
    // earns it here; one closed at 31 s got it at 30 s and only closes.
    const bool reward = finished && s.rewardedFormat() && !s.rewardEarned;
    Queue(s.id, 0, [reward, finished](Unit& unit) {
        // Set before the handlers run, since Load turns away a Shown unit and a close handler may
        // ask for the next ad.
        unit.state = Unit::State::Idle;
        // The reward handler may destroy the unit: take the close handler first.
        const auto closed = unit.events.closed;
        if (reward) CallHandler(unit.events.rewarded);
        CallHandler(closed, finished);
    });
}

bool AdNetworkSim::CloseScreenAd() {
    if (!m_screen) return false;
    // A close before the full duration counts as unfinished, so it brings no reward.
    EndScreenAd(m_screen->elapsed >= m_screen->duration);
    return true;
}

bool AdNetworkSim::FinishScreenAd() {
    if (!m_screen) return false;
    EndScreenAd(true);
    return true;
}

bool AdNetworkSim::ClickAd() {
    // 0 stands for no ad. A full-screen ad takes the click; without one it goes to the newest
    // loaded banner on show.
    SimAdId id = 0;
    if (m_screen)
        id = m_screen->id;
    else if (auto banners = VisibleBanners(); !banners.empty())
        id = banners.back().id;
    if (!id) return false;
    Queue(id, 0, [](Unit& unit) { CallHandler(unit.events.clicked); });
    return true;
}

void AdNetworkSim::Tick(float dt) {
    if (m_screen) {
        SimScreenAd& s = *m_screen;
        s.elapsed += dt;
        if (s.clickAt >= 0 && s.elapsed >= s.clickAt) {
            s.clickAt = -1;
            Queue(s.id, 0, [](Unit& unit) { CallHandler(unit.events.clicked); });
        }
        // Earned at full duration, before any close, so a viewer who stays gets it too.
        if (s.rewardedFormat() && !s.rewardEarned && s.elapsed >= s.duration) {
            s.rewardEarned = true;
            Queue(s.id, 0, [](Unit& unit) { CallHandler(unit.events.rewarded); });
        }
        // Comes last because EndScreenAd resets m_screen, and s refers into it. Close may end the
        // ad before its duration, without a reward; Stay waits for CloseScreenAd or
        // FinishScreenAd.
        if (s.viewer == AdSimBehaviour::Viewer::End && s.elapsed >= s.duration)
            EndScreenAd(true);
        else if (s.viewer == AdSimBehaviour::Viewer::Close && s.canClose())
            EndScreenAd(s.elapsed >= s.duration);
    }
    // Banners that refresh themselves load again while they are on screen. By index, without a copy
    // (this runs every frame): a refresh only queues its answer, the order stays as it is.
    for (size_t i = 0; i < m_bannerOrder.size(); ++i) {
        const SimAdId id = m_bannerOrder[i];
        Unit* u = Find(id);
        if (!u || u->state != Unit::State::Loaded) continue;
        const float refresh = Rule(u->network, u->format).refresh;
        if (refresh <= 0) continue;
        // Time counts only while the banner is visible and loaded, so a hidden one picks up where
        // it stopped.
        u->sinceRefresh += dt;
        if (u->sinceRefresh >= refresh) {
            u->sinceRefresh = 0;
            const AdSimBehaviour& b = Rule(u->network, u->format);
            const bool filled = Roll(b.fill);
            const int code = b.error;
            // The state is left at Loaded even on failure: the old banner stays up and the next
            // interval runs.
            Queue(id, 0, [filled, code](Unit& unit) {
                if (filled) {
                    CallHandler(unit.events.loaded);
                } else {
                    CallHandler(unit.events.failedToLoad, code, std::string("Refresh failed"));
                }
            });
        }
    }
}

void AdNetworkSim::Deliver() {
    std::vector<Pending> due;
    for (auto it = m_queue.begin(); it != m_queue.end();) {
        if (it->due <= m_now) {
            // Due entries leave the queue before any of them runs, because a handler may add to
            // the queue. What it adds waits for the next Update, even with no delay. Entries run
            // in the order queued, not by due time.
            due.push_back(std::move(*it));
            it = m_queue.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& p : due) {
        // An entry from Post belongs to no ad and runs regardless; the others look their unit up
        // only now, as an earlier handler in this batch may have destroyed it.
        if (p.post)
            p.post();
        else if (Unit* u = Find(p.id))
            p.deliver(*u);
    }
}

void AdNetworkSim::Post(float delay, std::function<void()> fn) {
    m_queue.push_back({m_now + delay, 0, {}, std::move(fn)});
}

AdNetworkSim::~AdNetworkSim() {
    // The ad objects' handlers may own wrappers that forget themselves here on destruction.
    auto units = std::move(m_units);
    // A moved-from container is only sure to be valid, so it is emptied explicitly. The locals die
    // at the end of this body, while the other members still exist for Destroy to use.
    m_units.clear();
    auto queue = std::move(m_queue);
    m_queue.clear();
}

// --- SimAdHandle --------------------------------------------------------------------------------

SimAdHandle::SimAdHandle(AdNetworkSim& sim, SimNetwork n, SimFormat f, std::string unitId, SimAdEvents events,
                         float heightDp, float widthDp)
    : m_sim(&sim), m_network(n), m_unitId(unitId) {
    m_id = sim.Create(n, f, std::move(unitId), std::move(events), heightDp, widthDp);
}

SimAdHandle::~SimAdHandle() {
    if (AdNetworkSim* s = sim()) s->Destroy(m_id);
}

AdNetworkSim* SimAdHandle::sim() const { return m_sim.get(); }

std::string SimAdHandle::MediationAdapterClassName() const {
    AdNetworkSim* s = sim();
    return s ? s->AdapterClass(m_network) : std::string();
}

void AdNetworkSim::Update() {
    const float dt = Time::unscaledDeltaTime();
    // The clock moves first and Deliver comes last, so an event queued by Tick with no delay goes
    // out in the same frame.
    m_now += dt;
    Tick(dt);
    Deliver();
}

}  // namespace pw
