#pragma once
// The light shake: a short vibration through the game's support library, at most one per
// vibratorTimeDelay (0.15 s); requests while the gate is closed are dropped, not queued. Exists once
// and survives scene changes.
//
// On phones the library is reached only on Android; here it is asked wherever the engine has a
// vibration library (the desktop stand-in rumbles a game controller), so the light shake is felt
// on every platform that can.
#include <array>
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

namespace pw {

class VibratorAndroid final : public BehaviourOf<VibratorAndroid> {
public:
    static constexpr InstanceSlot<VibratorAndroid> Instance{};

    bool m_isVibratoring = true;                ///< the gate: true lets a light shake start
    float vibratorTimeDelay = 0.15f;            ///< seconds the gate stays closed after a light shake
    std::array<int64_t, 2> lightShake{15, 25};  ///< kept, not sent
    std::array<int64_t, 2> normalShake{0, 65};  ///< kept, not sent

    void Awake() override;
    void OnDestroy() override;

    /// Closes the gate, asks the library for the pattern {15, 30} once, reopens the gate later.
    void PlayLightShake();
    /// PlayLightShake when the gate is open; otherwise nothing.
    void ShowLightShake();
    /// Opens the gate.
    void InvokeTime();
    /// One vibration request with the pattern {time, amplitude}; the gate is not touched.
    void Vibrator(int64_t time, int64_t amplitude);
};

}  // namespace pw
