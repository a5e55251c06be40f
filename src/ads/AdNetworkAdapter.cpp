/*
 * Holds what the network adapters have in common: absent settings become empty ones, ad events are
 * dropped while no engine exists, and a task moves to its next entry once the adapter has let go
 * of it.
 */
#include "ads/AdNetworkAdapter.h"

#include "ads/AdTask.h"
#include "platform/core/Engine.h"
#include "platform/math/Random.h"
#include "platform/sdk/AdNetworkSim.h"

namespace pw {

AdNetworkAdapter::AdNetworkAdapter(Ref<AdNetworkSim> sim, std::shared_ptr<const AdSettings> settings)
    : m_sim(sim), m_settings(settings ? std::move(settings) : std::make_shared<const AdSettings>()) {}

void AdNetworkAdapter::AdEvent(AdAction action, AdFormat format, const std::string& network,
                               const std::string& label, std::optional<int64_t> durationMs) {
    if (!Engine::Exists()) return;
    Engine::Get().analytics().AddAdEvent(action, format, network, label, durationMs);
}

float AdNetworkAdapter::PreloadGap() { return Random::Range(1.0f, 2.5f); }

void AdNetworkAdapter::PassOn(AdTaskRef& current) {
    if (!current) return;
    // The task moves to a local first, so the slot is already empty when ReqNextAd runs and
    // nothing is cleared after it.
    AdTaskRef task = std::move(current);
    current.reset();
    task->ReqNextAd();
}

}  // namespace pw

namespace pw {

void AdNetworkAdapter::PassOnIfServing(AdTaskRef& current) {
    if (!current || current->IsFinished() || !current->Current || current->Current->adBase != this) return;
    PassOn(current);
}

}  // namespace pw
