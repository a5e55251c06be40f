/*
 * Plays the attribution service from one fixed set of key/value texts. LoadDeepLinkFile reads such
 * a set from disk by way of ParseDeepLink, and the set given to the constructor is what
 * GetDeferredDeeplink answers with. The API key is ignored in all three service calls, which
 * otherwise just count or note what was asked.
 */
#include "platform/sdk/AttributionSdkStandIn.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/JsonReader.h"

namespace pw {

Result<AttributionSdk::DeepLinkData> AttributionSdkStandIn::ParseDeepLink(const std::string& text) {
    using Parsed = Result<DeepLinkData>;
    // The ordered JSON type keeps the keys as the text lists them; plain nlohmann::json would sort
    // them.
    const Result<nlohmann::ordered_json> j = TryParseJson(text, "deep link");
    if (!j) return Parsed::Fail(j.error);
    if (!j->is_object())
        return Parsed::Fail("the deep link must be a JSON object of texts, e.g. {\"ad_network\":\"TikTok\"}");
    DeepLinkData data;
    for (auto it = j->begin(); it != j->end(); ++it) {
        const auto& v = it.value();
        // Texts are taken unquoted, while dump() turns 5 into "5" and true into "true". A null,
        // array or nested object fails the whole link.
        if (v.is_string())
            data.emplace_back(it.key(), v.get<std::string>());
        else if (v.is_number() || v.is_boolean())
            data.emplace_back(it.key(), v.dump());
        else
            return Parsed::Fail("the deep link's value of \"" + it.key() + "\" must be a text, not " +
                                v.type_name());
    }
    return data;
}

AttributionSdk::DeepLinkData AttributionSdkStandIn::LoadDeepLinkFile(const std::filesystem::path& file) {
    std::error_code ec;
    // With `ec` a failing lookup does not throw; it counts as no file.
    if (!std::filesystem::exists(file, ec)) return {};
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    Result<DeepLinkData> data =
        in ? ParseDeepLink(text.str()) : Result<DeepLinkData>::Fail("it cannot be read");
    if (!data) {
        Log().error("attribution: ignoring {}: {}", file.string(), data.error);
        return {};
    }
    return std::move(*data);
}

// The posted lambda holds its own copy of the link, so the answer does not need this object to
// live until the main loop runs it.
void AttributionSdkStandIn::GetDeferredDeeplink(const std::string&,
                                                std::function<void(const DeepLinkData&)> callback) {
    ++m_requests;
    // The service answers later, on the main loop, as the real one does after its round trip.
    Engine::Get().Post([data = m_deepLink, cb = std::move(callback)] { cb(data); });
}

void AttributionSdkStandIn::SetAppStoreType(const std::string&, int storeType) { m_storeType = storeType; }

void AttributionSdkStandIn::Connect(const std::string&) {
    ++m_connects;
    Log().debug("attribution: install and session reported");
}

}  // namespace pw
