#pragma once
// Stand-in URL opener: records every address in the device journal and hands it to the system's
// handler (SDL_OpenURL: xdg-open on Linux) only once the desktop is enabled, so headless runs,
// tests and CI never open anything.
#include "platform/sdk/UrlOpener.h"

namespace pw {

class DeviceServices;

class UrlOpenerStandIn final : public UrlOpener {
public:
    /// The package identifier of the desktop build (a setting of the build).
    static constexpr const char* kApplicationIdentifier = "com.packwise.game";

    explicit UrlOpenerStandIn(DeviceServices& services) : m_services(services) {}
    bool OpenURL(const std::string& url) override;
    std::string ApplicationIdentifier() const override { return kApplicationIdentifier; }

private:
    DeviceServices& m_services;
};

}  // namespace pw
