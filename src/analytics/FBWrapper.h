#pragma once
// Start-up of the social SDK (Engine::social()): initialise it once, report app activations and keep
// advertiser tracking enabled. Failures inside the SDK are logged as warnings; the game goes on.
#include "analytics/IAnalysis.h"

namespace pw {

class FBWrapper : public IAnalysis {
public:
    /// Already initialised: reports an activation and enables tracking. Otherwise initialises the
    /// SDK with FB_InitCallback and FB_OnHideApp.
    void Init() override;
    /// Initialised now: an activation and a log line with the app's analytics page; otherwise logs
    /// "Failed to Initialize the Facebook SDK". Tracking is enabled in both cases.
    static void FB_InitCallback();
    /// The SDK covered or uncovered the game: enables tracking (the argument is not used).
    static void FB_OnHideApp(bool isGameShown);
};

}  // namespace pw
