#pragma once
// Easing curves for tweens: the usual Penner set. Every family (Sine, Quad, ...) comes as In, Out and
// InOut, in that order, after Linear.
#include <cstdint>

namespace pw {

// clang-format off
enum class Ease : uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

/// Ease of a new tween; sequences start Linear.
constexpr Ease kDefaultEase = Ease::OutQuad;

/// Eased fraction of `t` (clamped to 0..1): exactly 0 at 0 and exactly 1 at 1. Back and Elastic
/// overshoot between the ends.
float EaseValue(Ease e, float t);

}  // namespace pw
