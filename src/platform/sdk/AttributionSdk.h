#pragma once
// The attribution SDK as the game sees it: the deferred deep link of the install and the install
// report. The engine owns one (Engine::attribution()); the stand-in is AttributionSdkStandIn.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace pw {

class AttributionSdk {
public:
    /// Deep-link data: key/value texts in the order the service delivered them.
    using DeepLinkData = std::vector<std::pair<std::string, std::string>>;
    /// The store type for Google Play.
    static constexpr int kGooglePlay = 1;

    virtual ~AttributionSdk() = default;

    /// Asks, for the app with `apiKey`, for the deferred deep link of this install; `callback` gets
    /// it later on the main loop.
    virtual void GetDeferredDeeplink(const std::string& apiKey,
                                     std::function<void(const DeepLinkData&)> callback) = 0;
    virtual void SetAppStoreType(const std::string& apiKey, int storeType) = 0;
    /// Reports the install and this session to the service.
    virtual void Connect(const std::string& apiKey) = 0;
};

}  // namespace pw
