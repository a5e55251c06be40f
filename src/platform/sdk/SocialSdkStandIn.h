#pragma once
// The social SDK stand-in: start-up completes on the next frame; its outcome can be scripted for
// tests (start-up refused with a failure, or completing without being initialised). Activations and
// the tracking switch are recorded.
#include <string>

#include "platform/sdk/SocialSdk.h"

namespace pw {

class SocialSdkStandIn : public SocialSdk {
public:
    struct Script {
        bool throwOnInit = false;  ///< Init raises a failure
        bool initSucceeds = true;  ///< false: the completion arrives but the SDK is not initialised
    };

    SocialSdkStandIn() : SocialSdkStandIn("packwise-local", Script()) {}
    SocialSdkStandIn(std::string appId, Script script) : m_appId(std::move(appId)), m_script(script) {}

    bool IsInitialized() const override { return m_initialized; }
    void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideApp) override;
    void ActivateApp() override { ++m_activations; }
    void SetAdvertiserTrackingEnabled(bool enabled) override {
        m_tracking = enabled;
        ++m_trackingCalls;
    }
    const std::string& AppId() const override { return m_appId; }

    int activations() const { return m_activations; }
    bool trackingEnabled() const { return m_tracking; }
    int trackingCalls() const { return m_trackingCalls; }
    /// Plays the SDK covering (false) or uncovering (true) the game.
    void HideApp(bool isGameShown) {
        if (m_onHide) m_onHide(isGameShown);
    }

private:
    std::string m_appId;
    Script m_script;
    bool m_initialized = false;
    int m_activations = 0;
    bool m_tracking = false;
    int m_trackingCalls = 0;
    std::function<void(bool)> m_onHide;
};

}  // namespace pw
