#pragma once
// The attribution start-up: once per install it asks the attribution SDK (Engine::attribution()) for
// the deferred deep link of the install, reports that data to analytics while the report window
// lasts, and lets the SDK report the install only when the player came from an attribution link
// of TikTok or Kwai for Business.
#include <string>

#include "analytics/GAWrapper.h"
#include "framework/BoolAttrValue.h"
#include "platform/core/Behaviour.h"
#include "platform/sdk/AttributionSdk.h"

namespace pw {

class TenjinScript : public BehaviourOf<TenjinScript> {
public:
    TenjinScript() = default;
    TenjinScript(const TenjinScript& o) : BehaviourOf<TenjinScript>(o), m_apiKey(o.m_apiKey) {}

    /// True once the deferred deep link has been requested on this install; never reset.
    BoolAttrValue TenjinHasConnected{"TenjinHasConnected", false};
    /// The attribution service's API key for the app (32 upper-case letters and digits), a setting
    /// of the build filled in by whoever builds the scene. Never logged in full.
    std::string m_apiKey;

    /// Survives scene changes and reads TenjinHasConnected (there is no duplicate check).
    void Awake() override;
    /// TenjinConnectCheck.
    void Start() override;
    /// Coming back from the background: TenjinConnectCheck.
    void OnApplicationPause(bool paused) override;

    /// Unless the deep link was already requested on this install: marks it requested (written at
    /// once) and asks the SDK for it. A key that is not a valid API key is logged instead, and the
    /// request waits for a build with a valid one.
    void TenjinConnectCheck();
    /// Logs the data, reports it (DE_Tenjin) inside the report window, and connects for the two
    /// target networks when the install followed a click on their link.
    void DeferredDeeplinkCallback(const AttributionSdk::DeepLinkData& data);
    /// Sets the store type to Google Play and connects: the SDK reports the install and session.
    void TenjinConnect();

    /// The report window for DE_Tenjin: year at most 2021, month at most 9 and day at most 30,
    /// each part compared on its own.
    static bool InReportWindow(int year, int month, int day);
    /// True for 32 characters of upper-case letters and digits.
    static bool IsValidApiKey(const std::string& key);
    /// The key as it may appear in a log: its first four characters and its length.
    static std::string MaskedKey(const std::string& key);
};

}  // namespace pw
