#pragma once
// The Unity Ads SDK as the game calls it, played by the ad network simulator (AdNetworkSim.h).
// The SDK holds the ads itself: the game initialises it with its game id, registers a listener,
// loads placements by name, asks whether one is ready, shows it, and hears how it finished. The
// banner is one strip the SDK places at a position. Every notification runs on the main loop.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/sdk/AdNetworkSim.h"

namespace pw::unityads {

enum class ShowResult { Failed, Skipped, Finished };
enum class BannerPosition { BOTTOM_CENTER, TOP_CENTER };

/// The notifications of the SDK.
class IUnityAdsListener {
public:
    virtual ~IUnityAdsListener() = default;
    virtual void OnUnityAdsReady(const std::string& placementId) = 0;
    virtual void OnUnityAdsDidError(const std::string& message) = 0;
    virtual void OnUnityAdsDidStart(const std::string& placementId) = 0;
    virtual void OnUnityAdsDidFinish(const std::string& placementId, ShowResult result) = 0;
};

class Advertisement {
public:
    /// `dashboard` gives each placement name its format, as the account's dashboard does;
    /// a name it does not list is a full-screen video.
    Advertisement(AdNetworkSim& sim, std::map<std::string, SimFormat> dashboard);
    ~Advertisement();
    Advertisement(const Advertisement&) = delete;
    Advertisement& operator=(const Advertisement&) = delete;

    /// Whether the SDK runs on this device (false when the simulated networks are off).
    bool isSupported() const;
    void Initialize(const std::string& gameId);
    bool isInitialized() const { return m_initialized; }
    /// The listener must outlive the SDK object or be removed first.
    void AddListener(IUnityAdsListener* listener) { m_listener = listener; }
    void RemoveListener() { m_listener = nullptr; }

    /// Loads a full-screen placement (a placement named for the first time starts loading too).
    void Load(const std::string& placementId);
    bool IsReady(const std::string& placementId);
    /// Shows a ready full-screen placement; the finish notification tells how it went.
    void Show(const std::string& placementId);

    // The banner: one strip, shown from a ready banner placement.
    void SetBannerPosition(BannerPosition p) { m_bannerPosition = p; }
    void ShowBanner(const std::string& placementId);
    void HideBanner();

private:
    struct Placement;
    Placement& Find(const std::string& placementId);
    void Finish(const std::string& placementId, ShowResult result);
    /// Runs `fn` on the main loop later, unless this SDK object is gone by then.
    void Later(float delay, std::function<void()> fn);

    Ref<AdNetworkSim> m_sim;
    IUnityAdsListener* m_listener = nullptr;
    bool m_initialized = false;
    BannerPosition m_bannerPosition = BannerPosition::BOTTOM_CENTER;
    std::map<std::string, std::unique_ptr<Placement>> m_placements;
    std::map<std::string, SimFormat> m_dashboard;
    std::string m_bannerPlacement;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace pw::unityads
