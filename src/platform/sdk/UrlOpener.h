#pragma once
// Opening a web address with the system's handler (the store page for rating). The engine owns one
// (Engine::device().urlOpener); the stand-in is UrlOpenerStandIn.
#include <string>

namespace pw {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    /// Hands `url` to the system; false when it was only recorded or the system refused it.
    virtual bool OpenURL(const std::string& url) = 0;
    /// The package identifier of the app (the store page's "id").
    virtual std::string ApplicationIdentifier() const = 0;
};

}  // namespace pw
