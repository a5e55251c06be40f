/*
 * Brings up the social SDK at launch: Init either works with an SDK that is already running or
 * starts it and leaves the rest to FB_InitCallback. Both callbacks are static and look the SDK up
 * again through Engine, so a callback that arrives without an engine does nothing.
 */
#include "analytics/FBWrapper.h"

#include <exception>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/SocialSdk.h"

namespace pw {

void FBWrapper::Init() {
    try {
        SocialSdk& sdk = Engine::Get().social();
        if (sdk.IsInitialized()) {
            sdk.ActivateApp();
            sdk.SetAdvertiserTrackingEnabled(true);
        } else {
            sdk.Init(FB_InitCallback, FB_OnHideApp);
        }
    } catch (const std::exception& e) {
        // Covers only what is thrown during Init itself; a callback that runs later is outside
        // this try block.
        Log().warn("{}", e.what());
    }
}

void FBWrapper::FB_InitCallback() {
    if (!Engine::Exists()) return;
    SocialSdk& sdk = Engine::Get().social();
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        Log().debug("https://www.facebook.com/analytics/{}", sdk.AppId());
    } else {
        Log().info("Failed to Initialize the Facebook SDK");
    }
    sdk.SetAdvertiserTrackingEnabled(true);
}

void FBWrapper::FB_OnHideApp(bool) {
    if (Engine::Exists()) Engine::Get().social().SetAdvertiserTrackingEnabled(true);
}

}  // namespace pw
