#pragma once
// The attribution SDK stand-in. The deferred deep link of this install is a setting: the
// `--deep-link TEXT` flag or the file `deeplink.json` in the data folder, each a JSON object of
// texts, e.g. {"clicked_tenjin_link":"true","ad_network":"TikTok"}. With neither, the service
// answers an empty map (an organic install). Requests and connections are recorded for tests.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Result.h"
#include "platform/sdk/AttributionSdk.h"

namespace pw {

class AttributionSdkStandIn : public AttributionSdk {
public:
    /// The name of the deep-link file in the data folder.
    static constexpr const char* kDeepLinkFile = "deeplink.json";

    explicit AttributionSdkStandIn(DeepLinkData deepLink = {}) : m_deepLink(std::move(deepLink)) {}

    /// Parses the setting's text: a JSON object whose values are texts, numbers or flags (numbers
    /// and flags become their text). For anything else, the message naming the fault.
    static Result<DeepLinkData> ParseDeepLink(const std::string& text);
    /// The deep link from `file`: empty when there is no such file; a broken file is logged (naming
    /// the fault) and treated as absent, and the file is left as it is.
    static DeepLinkData LoadDeepLinkFile(const std::filesystem::path& file);

    void GetDeferredDeeplink(const std::string& apiKey,
                             std::function<void(const DeepLinkData&)> callback) override;
    void SetAppStoreType(const std::string& apiKey, int storeType) override;
    void Connect(const std::string& apiKey) override;

    int deepLinkRequests() const { return m_requests; }
    int connects() const { return m_connects; }
    std::optional<int> storeType() const { return m_storeType; }

private:
    DeepLinkData m_deepLink;
    int m_requests = 0;
    int m_connects = 0;
    std::optional<int> m_storeType;
};

}  // namespace pw
