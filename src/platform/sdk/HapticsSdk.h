#pragma once
// The haptics library as the game sees it: one-shot haptics by kind and continuous haptics with a
// fallback kind, plus the library's query of the Android SDK version (0 off Android). The engine
// owns one (Engine::device().haptics); the stand-in is HapticsSdkStandIn.
#include <string_view>

namespace pw {

enum class HapticTypes {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact
};

/// The kind's name as written in the journal ("MediumImpact").
std::string_view HapticTypeName(HapticTypes type);

class HapticsSdk {
public:
    virtual ~HapticsSdk() = default;
    /// One haptic of `type`. `defaultToRegularVibrate`: fall back to the plain device vibration where
    /// the kind is not supported; `allowRumble`: also rumble a gamepad (`controllerId` -1: any).
    virtual void Haptic(HapticTypes type, bool defaultToRegularVibrate, bool allowRumble,
                        int controllerId) = 0;
    /// A continuous haptic of `intensity` and `sharpness` (0..1) for `duration` seconds, or
    /// `fallback` where continuous haptics are not supported.
    virtual void ContinuousHaptic(float intensity, float sharpness, float duration, HapticTypes fallback,
                                  bool allowRumble, int controllerId, bool threaded, bool fullIntensity) = 0;
    /// The Android SDK level of the device; 0 on every other platform.
    virtual int AndroidSDKVersion() const = 0;
};

}  // namespace pw
