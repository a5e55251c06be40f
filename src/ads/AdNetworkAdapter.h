#pragma once
// What the three network adapters (AdMob, FBAd, UnityAd) share beyond the contract: the simulated
// networks they talk to, the build's account settings they read their ids from, and the ad event
// they send straight to the analytics SDK.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ads/AdBase.h"
#include "ads/AdSettings.h"
#include "platform/core/Object.h"
#include "platform/sdk/AnalyticsSdk.h"

namespace pw {

class AdNetworkSim;

class AdNetworkAdapter : public AdBase {
public:
    using AdAction = AnalyticsSdk::AdAction;
    using AdFormat = AnalyticsSdk::AdFormat;

    /// An ad event of `network` to the analytics SDK (nothing when no engine or SDK runs).
    static void AdEvent(AdAction action, AdFormat format, const std::string& network,
                        const std::string& label, std::optional<int64_t> durationMs = std::nullopt);

protected:
    /// `sim` may be none (then nothing ever loads); `settings` may be null (no ids at all).
    AdNetworkAdapter(Ref<AdNetworkSim> sim, std::shared_ptr<const AdSettings> settings);

    /// The simulated networks, or null once they are gone.
    AdNetworkSim* Sim() const { return m_sim.get(); }
    /// The build's settings (empty ones when none were given).
    const AdSettings& Settings() const { return *m_settings; }

    /// The adapters' pause between two preloads: a random 1.0 to 2.5 s of game time.
    static float PreloadGap();
    /// Hands `current` its next entry and forgets it (when set).
    static void PassOn(AdTaskRef& current);
    /// The same, only while this adapter is the entry `current` is trying and it has not finished:
    /// for a network whose one failure callback reports both load and presentation failures.
    void PassOnIfServing(AdTaskRef& current);

private:
    Ref<AdNetworkSim> m_sim;
    std::shared_ptr<const AdSettings> m_settings;
};

}  // namespace pw
