#pragma once
// The game's support library for vibration ("com.vq.game.mylibrary", reached through the bridge to
// the Android runtime) and the engine's default device vibration. The engine owns one
// (Engine::device().vibration); the stand-in is HapticsSdkStandIn.
#include <array>
#include <cstdint>
#include <string>

namespace pw {

class VibrationLibrary {
public:
    virtual ~VibrationLibrary() = default;
    /// GetInstance(`carrier`) then SetVibrator(`pattern`, `repeat`) on the instance: a short vibration
    /// of pattern {wait ms, vibrate ms} (repeat -1: once). Resolved again at every call.
    virtual void SetVibrator(const std::string& carrier, const std::array<int64_t, 2>& pattern,
                             int32_t repeat) = 0;
    /// The engine's default device vibration.
    virtual void Vibrate() = 0;
};

}  // namespace pw
