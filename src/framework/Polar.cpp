/*
 * Converts between points and polar form around a centre; atan2 gives -180 to 180 degrees, and a
 * point on the centre gets angle 0.
 */
#include "framework/Polar.h"

#include <cmath>

namespace pw {

Polar::Polar(Vector2 origin, Vector2 pt)
    : center(origin),
      radius(glm::length(pt - origin)),
      angle(std::atan2(pt.y - origin.y, pt.x - origin.x) * ang) {}

Vector2 Polar::ToVector2() const {
    return center + radius * Vector2(std::cos(angle * rad), std::sin(angle * rad));
}

Vector2 Polar::ToVector2Start() const {
    return center + radius * Vector2(std::sin(angle * rad), std::cos(angle * rad));
}

}  // namespace pw
