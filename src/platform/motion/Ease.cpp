/*
 * Maps a tween's progress to its eased fraction. Only the "in" curve of each family is stored;
 * EaseValue works out family and variant from the enum's numeric value and mirrors the curve for
 * the other two. The table and the enum must therefore list the families in the same order.
 */
#include "platform/motion/Ease.h"

#include <cmath>
#include <numbers>

namespace pw {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolic arcs that meet at their joints: n is d squared, so the first reaches 1 at t = 1 /
// d, where the second starts at 0.25 + 0.75.
float BounceOut(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return (t -= 1.5f / d, n * t * t + 0.75f);
    if (t < 2.5f / d) return (t -= 2.25f / d, n * t * t + 0.9375f);
    return (t -= 2.625f / d, n * t * t + 0.984375f);
}

// The "in" curve of each family, in enum order; Out and InOut are derived from it by symmetry.
using Curve = float (*)(float);
constexpr Curve kIn[] = {
    [](float t) { return 1 - std::cos(t * kPi / 2); },
    [](float t) { return t * t; },
    [](float t) { return t * t * t; },
    [](float t) { return t * t * t * t; },
    [](float t) { return t * t * t * t * t; },
    [](float t) { return std::exp2(10 * (t - 1)); },
    [](float t) { return 1 - std::sqrt(1 - t * t); },
    [](float t) {
        constexpr float s = 1.70158f;
        return t * t * ((s + 1) * t - s);
    },
    [](float t) {
        constexpr float p = 0.3f;
        return -std::exp2(10 * (t - 1)) * std::sin((t - 1 - p / 4) * 2 * kPi / p);
    },
    [](float t) { return 1 - BounceOut(1 - t); },
};
constexpr int kFamilies = sizeof(kIn) / sizeof(kIn[0]);
// Checks the number of families, not their order.
static_assert(1 + 3 * kFamilies == static_cast<int>(Ease::InOutBounce) + 1, "one curve per ease family");

}  // namespace

float EaseValue(Ease e, float t) {
    // The ends are fixed here because not every curve hits them: InExpo's formula gives 2^-10 at
    // 0.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (e == Ease::Linear) return t;
    // OutQuad is 5, so k = 4: 4 / 3 = 1 picks t * t and 4 % 3 = 1 the Out form. At t = 0.25 that
    // gives 1 - 0.75 * 0.75 = 0.4375.
    const int k = static_cast<int>(e) - 1;
    const Curve in = kIn[k / 3];
    switch (k % 3) {
        case 0:
            return in(t);
        case 1:
            return 1 - in(1 - t);
        default:
            return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
    }
}

}  // namespace pw
