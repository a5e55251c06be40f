#pragma once
// The Audience Network SDK as the game calls it, played by the ad network simulator
// (AdNetworkSim.h): banner views, interstitial and rewarded-video objects, each registered with a
// scene object through which the SDK delivers its callbacks. Every callback runs on the main loop.
#include <functional>
#include <string>

#include "platform/sdk/AdNetworkSim.h"

namespace pw {
class GameObject;
}

namespace pw::audience {

/// The one banner size the game uses: the standard 50-unit-high strip.
enum class AdSize { BANNER_HEIGHT_50 };
enum class AdPosition { TOP, BOTTOM };

/// Shared by the three ad kinds: registration, load, validity, disposal.
class AudienceAd : public SimAdHandle {
public:
    /// The scene object through which callbacks arrive (kept for the record; the simulator
    /// delivers on the main loop either way).
    void Register(GameObject& go);
    void LoadAd();
    /// Loaded and not yet shown.
    bool IsValid() const;
    /// Frees the ad; no callback arrives after it.
    void Dispose();
    bool disposed() const { return m_disposed; }

protected:
    AudienceAd(AdNetworkSim& sim, SimFormat format, const std::string& placementId, SimAdEvents events,
               float heightDp = 0);

private:
    bool m_disposed = false;
};

class AdView : public AudienceAd {
public:
    AdView(AdNetworkSim& sim, const std::string& placementId, AdSize size);
    /// Shows the loaded banner at `position`.
    void Show(AdPosition position);

    std::function<void()> AdViewDidLoad;
    std::function<void(const std::string& error)> AdViewDidFailWithError;
    std::function<void()> AdViewWillLogImpression;
    std::function<void()> AdViewDidClick;
};

class InterstitialAd : public AudienceAd {
public:
    InterstitialAd(AdNetworkSim& sim, const std::string& placementId);
    void Show();

    std::function<void()> InterstitialAdDidLoad;
    std::function<void(const std::string& error)> InterstitialAdDidFailWithError;
    std::function<void()> InterstitialAdWillLogImpression;
    std::function<void()> InterstitialAdDidClick;
    std::function<void()> InterstitialAdDidClose;
};

class RewardedVideoAd : public AudienceAd {
public:
    RewardedVideoAd(AdNetworkSim& sim, const std::string& placementId);
    void Show();

    std::function<void()> RewardedVideoAdDidLoad;
    std::function<void(const std::string& error)> RewardedVideoAdDidFailWithError;
    std::function<void()> RewardedVideoAdWillLogImpression;
    std::function<void()> RewardedVideoAdDidClick;
    /// The viewer reached the end of the video.
    std::function<void()> RewardedVideoAdComplete;
    /// The network validated the reward (right after completion).
    std::function<void()> RewardedVideoAdDidSucceed;
    std::function<void()> RewardedVideoAdDidClose;
};

}  // namespace pw::audience
