/*
 * Plays placement-based ads on a shared simulator, with one simulated ad per placement name in
 * m_placements. Load, IsReady and ShowBanner reach an ad through Find, which creates it on first
 * use and wires its events to the single listener. Show accepts only a name already created that
 * way. Outcomes reach the listener through Finish, and work posted by this class goes through
 * Later, which drops it once the object is gone.
 */
#include "platform/sdk/UnityAdsSdk.h"

namespace pw::unityads {

// One placement name: the simulated ad behind it.
struct Advertisement::Placement : SimAdHandle {
    Placement(AdNetworkSim& sim, SimFormat format, const std::string& name, SimAdEvents events)
        : SimAdHandle(sim, SimNetwork::Unity, format, name, std::move(events),
                      format == SimFormat::Banner ? 50 : 0, format == SimFormat::Banner ? 320 : 0) {}
    using SimAdHandle::id;
    using SimAdHandle::sim;
};

Advertisement::Advertisement(AdNetworkSim& sim, std::map<std::string, SimFormat> dashboard)
    : m_sim(&sim), m_dashboard(std::move(dashboard)) {}
Advertisement::~Advertisement() = default;

bool Advertisement::isSupported() const { return m_sim && m_sim->config().enabled; }

void Advertisement::Initialize(const std::string&) {
    if (!m_sim) return;
    // The flag turns true when the simulator runs the posted call, not inside Initialize.
    Later(0, [this] { m_initialized = true; });
}

// m_alive dies with this object, so the weak pointer tells the posted call whether the `this`
// captured in `fn` still exists.
void Advertisement::Later(float delay, std::function<void()> fn) {
    std::weak_ptr<int> alive = m_alive;
    m_sim->Post(delay, [alive, fn = std::move(fn)] {
        if (!alive.expired()) fn();
    });
}

// The handlers copy the name, since the caller's string may be gone when an event arrives, and
// read m_listener at that moment, so a listener changed after loading is respected. The returned
// reference stays valid as the map grows.
Advertisement::Placement& Advertisement::Find(const std::string& placementId) {
    auto& slot = m_placements[placementId];
    if (!slot) {
        auto it = m_dashboard.find(placementId);
        const SimFormat format = it == m_dashboard.end() ? SimFormat::Interstitial : it->second;
        slot = std::make_unique<Placement>(
            *m_sim, format, placementId,
            SimAdEvents{
                .loaded =
                    [this, placementId] {
                        if (m_listener) m_listener->OnUnityAdsReady(placementId);
                    },
                .failedToLoad =
                    [this, placementId](int code, const std::string& m) {
                        if (m_listener)
                            m_listener->OnUnityAdsDidError(placementId + ": " + m + " (code " +
                                                           std::to_string(code) + ")");
                    },
                .opened =
                    [this, placementId] {
                        if (m_listener) m_listener->OnUnityAdsDidStart(placementId);
                    },
                .failedToShow =
                    [this, placementId](const std::string&) { Finish(placementId, ShowResult::Failed); },
                .closed =
                    [this, placementId](bool finished) {
                        // Closing with true reports Finished, with false Skipped.
                        Finish(placementId, finished ? ShowResult::Finished : ShowResult::Skipped);
                    },
            });
    }
    return *slot;
}

void Advertisement::Finish(const std::string& placementId, ShowResult result) {
    if (m_listener) m_listener->OnUnityAdsDidFinish(placementId, result);
}

void Advertisement::Load(const std::string& placementId) {
    if (!m_sim || placementId.empty()) return;
    m_sim->Load(Find(placementId).id());
}

bool Advertisement::IsReady(const std::string& placementId) {
    if (!m_sim || placementId.empty()) return false;
    // Must be read before Find, which inserts the name and would make each placement look known,
    // so that no load would start here.
    const bool known = m_placements.count(placementId) > 0;
    // The SDK caches every placement it is asked about; the first question starts the load.
    Placement& p = Find(placementId);
    if (!known) m_sim->Load(p.id());
    return m_sim->IsLoaded(p.id());
}

void Advertisement::Show(const std::string& placementId) {
    if (!m_sim) return;
    auto it = m_placements.find(placementId);
    // A plain lookup keeps an unknown name from creating an ad. The failure is posted, so the
    // listener is not called from inside Show.
    if (it == m_placements.end() || !m_sim->Show(it->second->id())) {
        Later(0, [this, placementId] { Finish(placementId, ShowResult::Failed); });
    }
}

void Advertisement::ShowBanner(const std::string& placementId) {
    if (!m_sim) return;
    // The earlier banner is hidden before m_bannerPlacement changes, because HideBanner finds it
    // by that name.
    HideBanner();
    m_bannerPlacement = placementId;
    Placement& p = Find(placementId);
    if (!m_sim->IsLoaded(p.id())) {
        // A banner that is not loaded is reported as Failed; asking for it here does not start a
        // load.
        Later(0, [this, placementId] { Finish(placementId, ShowResult::Failed); });
        return;
    }
    m_sim->SetBannerVisible(p.id(), true);
    // The banner's finish notification comes once it has been on screen for a moment.
    Later(m_sim->Rule(SimNetwork::Unity, SimFormat::Banner).latency,
          [this, placementId] { Finish(placementId, ShowResult::Finished); });
}

void Advertisement::HideBanner() {
    if (!m_sim || m_bannerPlacement.empty()) return;
    auto it = m_placements.find(m_bannerPlacement);
    if (it != m_placements.end()) m_sim->SetBannerVisible(it->second->id(), false);
}

}  // namespace pw::unityads
