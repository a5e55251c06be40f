#pragma once
// Stand-in for the haptics library on a desktop, which has no vibration motor: every effect is
// written to the device journal and, once the desktop is enabled, rumbles a connected game
// controller (strength and length by effect kind). Never an error when no controller is there.
#include "platform/sdk/HapticsSdk.h"

namespace pw {

class DeviceServices;

class HapticsSdkStandIn final : public HapticsSdk {
public:
    explicit HapticsSdkStandIn(DeviceServices& services) : m_services(services) {}

    void Haptic(HapticTypes type, bool defaultToRegularVibrate, bool allowRumble, int controllerId) override;
    void ContinuousHaptic(float intensity, float sharpness, float duration, HapticTypes fallback,
                          bool allowRumble, int controllerId, bool threaded, bool fullIntensity) override;
    /// 0 (not Android) unless a test sets another level.
    int AndroidSDKVersion() const override { return m_sdkVersion; }
    void SetAndroidSDKVersion(int level) { m_sdkVersion = level; }

private:
    DeviceServices& m_services;
    int m_sdkVersion = 0;
};

}  // namespace pw
