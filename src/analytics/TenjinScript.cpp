/*
 * Asks the attribution SDK once per install for the deferred deep link, logs the answer and
 * connects to the SDK when the install came from a click on one of two ad networks. Awake loads
 * the stored flag, then Start and each return to the foreground run TenjinConnectCheck, which
 * tests the flag and the key before it sends the request. The answer arrives in
 * DeferredDeeplinkCallback, which decides whether TenjinConnect runs.
 */
#include "analytics/TenjinScript.h"

#include <algorithm>
#include <ctime>

#include "analytics/TextCase.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

namespace pw {

namespace {

// Null when the key is absent. The pointer leads into `data`, so it is valid only as long as that
// is.
const std::string* Find(const AttributionSdk::DeepLinkData& data, const std::string& key) {
    for (const auto& [k, v] : data)
        if (k == key) return &v;
    return nullptr;
}

const char* Flag(bool b) { return b ? "True" : "False"; }

}  // namespace

void TenjinScript::Awake() {
    // The root is marked and not just this object, so its parents survive the scene change with
    // it.
    Engine::Get().scenes().DontDestroyOnLoad(&transform().root()->gameObject());
    TenjinHasConnected.Init();
}

void TenjinScript::Start() { TenjinConnectCheck(); }

void TenjinScript::OnApplicationPause(bool paused) {
    if (!paused) TenjinConnectCheck();
}

bool TenjinScript::IsValidApiKey(const std::string& key) {
    // Plain character ranges keep the test independent of the locale; a single lower-case letter
    // or a trailing blank makes the key invalid.
    return key.size() == 32 && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
           });
}

std::string TenjinScript::MaskedKey(const std::string& key) {
    // For the log: "ABCDEFGHIJ" becomes "ABCD..." (10 characters), enough to recognise a wrong key
    // without writing it out.
    return "\"" + key.substr(0, std::min<size_t>(4, key.size())) + "...\" (" + std::to_string(key.size()) +
           " characters)";
}

void TenjinScript::TenjinConnectCheck() {
    if (TenjinHasConnected.Value()) return;
    // Marking the install as asked with a key the service refuses would lose its only request.
    if (m_apiKey.empty()) {
        // A build without the key (every desktop build unless the packager sets it) is no fault.
        Log().debug("attribution: no API key in this build; the deep link is not requested");
        return;
    }
    if (!IsValidApiKey(m_apiKey)) {
        Log().warn(
            "attribution: the API key {} is not 32 upper-case letters and digits; the deep link is not "
            "requested (set PACKWISE_TENJIN_API_KEY)",
            MaskedKey(m_apiKey));
        return;
    }
    // Set before the request goes out, so a resume while the answer is pending cannot ask twice.
    // It records that the question was asked, not that an answer came or that Connect ran.
    TenjinHasConnected.SetValue(true);
    // The answer may come after this component is destroyed, so the callback goes through a Ref
    // and checks it instead of capturing this.
    Ref<TenjinScript> self(this);
    Engine::Get().attribution().GetDeferredDeeplink(m_apiKey,
                                                    [self](const AttributionSdk::DeepLinkData& data) {
                                                        if (TenjinScript* t = self.get())
                                                            t->DeferredDeeplinkCallback(data);
                                                    });
}

bool TenjinScript::InReportWindow(int year, int month, int day) {
    return year <= 2021 && month <= 9 && day <= 30;
}

void TenjinScript::DeferredDeeplinkCallback(const AttributionSdk::DeepLinkData& data) {
    Log().debug("DeferredDeeplinkCallback");
    std::string summary;
    for (const auto& [key, value] : data) {
        Log().debug("{}| {}", key, value);
        // Entries a=1 and b=2 give "a|1||b|2||".
        summary += key + "|" + value + "||";
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0, so 121 and 8 stand for 2021 and September.
    if (InReportWindow(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) && GAWrapper::Instance)
        GAWrapper::Instance->DE_Tenjin(summary);

    bool targetNetwork = false;
    if (const std::string* clickedText = Find(data, "clicked_tenjin_link")) {
        const bool clicked = LowerAscii(*clickedText) == "true";
        Log().debug("===> DeferredDeeplinkCallback ---> clicked_tenjin_link: {}", Flag(clicked));
        // The network counts only together with a confirmed click; its name alone is merely logged
        // further down.
        if (const std::string* network = Find(data, "ad_network"); clicked && network) {
            Log().debug("{}", *network);
            const std::string n = LowerAscii(*network);
            // Both sides are lowered, so letter case is ignored, but the whole name must match.
            targetNetwork = n == LowerAscii("TikTok") || n == LowerAscii("Kwai for Business");
        }
    }
    if (const std::string* v = Find(data, "is_first_session"))
        Log().debug("===> DeferredDeeplinkCallback ---> is_first_session: {}",
                    Flag(LowerAscii(*v) == "true"));
    if (const std::string* v = Find(data, "ad_network"))
        Log().debug("===> DeferredDeeplinkCallback ---> adNetwork: {}", *v);
    if (const std::string* v = Find(data, "campaign_id"))
        Log().debug("===> DeferredDeeplinkCallback ---> campaignId: {}", *v);
    if (const std::string* v = Find(data, "advertising_id"))
        Log().debug("===> DeferredDeeplinkCallback ---> advertisingId: {}", *v);
    if (const std::string* v = Find(data, "deferred_deeplink_url"))
        Log().debug("===> DeferredDeeplinkCallback ---> deferredDeeplink: {}", *v);
    if (targetNetwork) TenjinConnect();
}

void TenjinScript::TenjinConnect() {
    AttributionSdk& sdk = Engine::Get().attribution();
    // The store type is set first so that it is in place when Connect runs.
    sdk.SetAppStoreType(m_apiKey, AttributionSdk::kGooglePlay);
    sdk.Connect(m_apiKey);
}

}  // namespace pw
