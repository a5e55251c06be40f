#pragma once
// The social SDK as the game sees it: start-up, app activations and advertiser tracking. The engine
// owns one (Engine::social()); the stand-in is SocialSdkStandIn.
#include <functional>
#include <string>

namespace pw {

class SocialSdk {
public:
    virtual ~SocialSdk() = default;

    virtual bool IsInitialized() const = 0;
    /// Starts the SDK; `onInitComplete` follows on the main loop, `onHideApp(isGameShown)` whenever
    /// the SDK covers or uncovers the game. May throw std::exception when the SDK cannot start.
    virtual void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideApp) = 0;
    virtual void ActivateApp() = 0;
    virtual void SetAdvertiserTrackingEnabled(bool enabled) = 0;
    /// The app's identifier at the social network (a setting of the build).
    virtual const std::string& AppId() const = 0;
};

}  // namespace pw
