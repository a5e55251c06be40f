#pragma once
// The AdMob SDK as the game calls it, played by the ad network simulator (AdNetworkSim.h). The
// shape follows the network's own API: an SDK start-up with a status per mediation adapter, banner
// views, interstitial, rewarded and rewarded-interstitial ad objects with event handlers. Every
// handler runs on the main loop. An object's handlers stop when the object is destroyed.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/sdk/AdNetworkSim.h"

namespace pw::admob {

struct AdError {
    int code = 0;
    std::string message;
};

/// The SDK start-up's answer: per mediation adapter class name, whether it is ready.
struct InitializationStatus {
    std::map<std::string, bool> adapters;
};

/// Starts the SDK; `done` runs on the main loop shortly after.
void Initialize(AdNetworkSim& sim, std::function<void(const InitializationStatus&)> done);

/// The network's public test unit ids (per format, Android or the other platform).
struct TestIds {
    static constexpr const char* kBanner = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* kInterstitial = "ca-app-pub-3940256099942544/1033173712";
    static constexpr const char* kRewarded = "ca-app-pub-3940256099942544/5224354917";
    static constexpr const char* kRewardedInterstitial = "ca-app-pub-3940256099942544/5354046379";
    static constexpr const char* kBannerIos = "ca-app-pub-3940256099942544/2934735716";
    static constexpr const char* kInterstitialIos = "ca-app-pub-3940256099942544/4411468910";
    static constexpr const char* kRewardedIos = "ca-app-pub-3940256099942544/1712485313";
    static constexpr const char* kRewardedInterstitialIos = "ca-app-pub-3940256099942544/6978759866";
};

/// A banner size in density-independent units.
struct AdSize {
    float width = 320;  ///< 0: the full screen width
    float height = 50;
    static AdSize Banner() { return {320, 50}; }
    static AdSize MediumRectangle() { return {300, 250}; }
    /// The anchored adaptive banner for the current orientation at the full screen width.
    static AdSize AnchoredAdaptiveFullWidth() { return {0, 56}; }
};
enum class AdPosition { Top, Bottom };

/// A banner view: loads, then shows at its position; the SDK may reload it by itself (refresh).
class BannerView : public SimAdHandle {
public:
    BannerView(AdNetworkSim& sim, const std::string& unitId, AdSize size, AdPosition position,
               SimFormat format = SimFormat::Banner);

    void LoadAd();
    void Show();
    void Hide();
    float GetHeightInPixels() const;
    float GetWidthInPixels() const;

    std::function<void()> OnBannerAdLoaded;  ///< also at every refresh
    std::function<void(const AdError&)> OnBannerAdLoadFailed;
    std::function<void()> OnAdOpened;  ///< the player tapped the banner
    std::function<void()> OnAdClosed;

private:
    bool m_shown = false;
};

/// A full-screen ad object: InterstitialAd and RewardedAd.
class FullScreenAd : public SimAdHandle {
public:
    void LoadAd();
    bool IsLoaded() const;
    /// Presents a loaded ad; nothing when it is not loaded.
    void Show();

    std::function<void()> OnAdLoaded;
    std::function<void(const AdError&)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void(const AdError&)> OnAdFailedToShow;
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdClosed;

protected:
    FullScreenAd(AdNetworkSim& sim, SimFormat format, const std::string& unitId);
    std::function<void()> m_onReward;  // rewarded formats
};

class InterstitialAd : public FullScreenAd {
public:
    InterstitialAd(AdNetworkSim& sim, const std::string& unitId)
        : FullScreenAd(sim, SimFormat::Interstitial, unitId) {}
};

struct Reward {
    std::string type = "coins";
    double amount = 1;
};

class RewardedAd : public FullScreenAd {
public:
    RewardedAd(AdNetworkSim& sim, const std::string& unitId);
    std::function<void(const Reward&)> OnUserEarnedReward;
};

/// A rewarded interstitial: loaded through Load, which hands over the ad or an error.
class RewardedInterstitialAd : public SimAdHandle {
public:
    using LoadDone = std::function<void(std::unique_ptr<RewardedInterstitialAd> ad, const AdError* error)>;
    /// Loads an ad for `unitId`; `done` runs on the main loop with the ad, or with an error.
    static void Load(AdNetworkSim& sim, const std::string& unitId, LoadDone done);

    /// Presents the ad; `onReward` runs when the viewer earns the reward.
    void Show(std::function<void(const Reward&)> onReward);

    std::function<void(const AdError&)> OnAdFailedToPresent;
    std::function<void()> OnAdDidPresent;
    std::function<void()> OnAdDidDismiss;
    std::function<void()> OnPaidEvent;

private:
    RewardedInterstitialAd(AdNetworkSim& sim, const std::string& unitId, SimAdEvents events);
    std::function<void(const Reward&)> m_onReward;
};

}  // namespace pw::admob
