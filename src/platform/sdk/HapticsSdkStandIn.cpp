/*
 * Turns each haptic call into a journal line and, if the caller allows rumble, a two-motor rumble
 * of a game controller. One-shot kinds take their strengths and length from the FeelOf table,
 * while continuous ones compute them from intensity and sharpness. Both go through DeviceServices,
 * which is held by reference and must outlive this object.
 */
#include "platform/sdk/HapticsSdkStandIn.h"

#include <spdlog/fmt/fmt.h>

#include "platform/system/DeviceServices.h"

namespace pw {

namespace {
// Motor strengths (low, high) and seconds per one-shot kind: light taps are short and mostly the
// high motor, heavy ones long and mostly the low motor, as phone haptics feel.
struct Feel {
    float low, high, seconds;
};
Feel FeelOf(HapticTypes type) {
    switch (type) {
        case HapticTypes::Selection:
            return {0.0f, 0.25f, 0.03f};
        case HapticTypes::LightImpact:
            return {0.1f, 0.35f, 0.04f};
        case HapticTypes::SoftImpact:
            return {0.25f, 0.2f, 0.05f};
        case HapticTypes::MediumImpact:
            return {0.35f, 0.55f, 0.06f};
        case HapticTypes::RigidImpact:
            return {0.3f, 0.8f, 0.05f};
        case HapticTypes::HeavyImpact:
            return {0.8f, 0.6f, 0.09f};
        case HapticTypes::Success:
            return {0.3f, 0.5f, 0.12f};
        case HapticTypes::Warning:
            return {0.5f, 0.5f, 0.16f};
        case HapticTypes::Failure:
            return {0.7f, 0.5f, 0.22f};
    }
    // Reached just for a value outside the enum. With no default case above, a compiler can warn
    // when a new kind lacks its entry.
    return {0.3f, 0.3f, 0.05f};
}
}  // namespace

std::string_view HapticTypeName(HapticTypes type) {
    switch (type) {
        case HapticTypes::Selection:
            return "Selection";
        case HapticTypes::Success:
            return "Success";
        case HapticTypes::Warning:
            return "Warning";
        case HapticTypes::Failure:
            return "Failure";
        case HapticTypes::LightImpact:
            return "LightImpact";
        case HapticTypes::MediumImpact:
            return "MediumImpact";
        case HapticTypes::HeavyImpact:
            return "HeavyImpact";
        case HapticTypes::RigidImpact:
            return "RigidImpact";
        case HapticTypes::SoftImpact:
            return "SoftImpact";
    }
    return "?";
}

// The journal line is written before `allowRumble` is looked at, so a haptic without rumble is
// still recorded. The vibration fallback and the controller id are ignored.
void HapticsSdkStandIn::Haptic(HapticTypes type, bool, bool allowRumble, int) {
    m_services.Record(fmt::format("Haptic {}", HapticTypeName(type)));
    const Feel f = FeelOf(type);
    if (allowRumble) m_services.Rumble(f.low, f.high, f.seconds);
}

void HapticsSdkStandIn::ContinuousHaptic(float intensity, float sharpness, float duration,
                                         HapticTypes fallback, bool allowRumble, int, bool, bool) {
    m_services.Record(fmt::format("ContinuousHaptic {:g} {:g} {:g} {}", intensity, sharpness, duration,
                                  HapticTypeName(fallback)));
    // Sharp haptics lean on the high-frequency motor.
    if (allowRumble)
        m_services.Rumble(intensity * (1 - sharpness), intensity * sharpness + 0.2f * intensity, duration);
}

}  // namespace pw
