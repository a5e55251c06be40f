#pragma once
// Stand-in for the vibration support library and the engine's default vibration on a desktop:
// each request is written to the device journal and, once the desktop is enabled, rumbles a
// connected game controller for the pattern's vibrating part.
#include "platform/sdk/VibrationLibrary.h"

namespace pw {

class DeviceServices;

class VibrationLibraryStandIn final : public VibrationLibrary {
public:
    explicit VibrationLibraryStandIn(DeviceServices& services) : m_services(services) {}
    void SetVibrator(const std::string& carrier, const std::array<int64_t, 2>& pattern,
                     int32_t repeat) override;
    void Vibrate() override;

private:
    DeviceServices& m_services;
};

}  // namespace pw
