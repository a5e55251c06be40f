#pragma once
// A point given by its distance and angle around a centre (angles in degrees, counted from the x axis
// counter-clockwise).
#include "platform/math/Math.h"

namespace pw {

class Polar {
public:
    static constexpr float rad = 0.017453292f;  ///< degrees to radians
    static constexpr float ang = 57.295776f;    ///< radians to degrees

    Vector2 center{0, 0};
    float radius = 0;
    float angle = 0;  ///< degrees

    Polar() = default;
    /// The polar form of `pt` around `origin`.
    Polar(Vector2 origin, Vector2 pt);
    Polar(Vector2 origin, float length, float degrees) : center(origin), radius(length), angle(degrees) {}

    /// center + radius * (cos, sin) of the angle.
    Vector2 ToVector2() const;
    /// center + radius * (sin, cos) of the angle: the angle counted from the y axis, clockwise.
    Vector2 ToVector2Start() const;
};

}  // namespace pw
