#pragma once
// A half-line in world space, as the camera and the physics queries hand it around.
#include "platform/math/Math.h"

namespace pw {

struct Ray {
    Vector3 origin{0, 0, 0};
    /// Need not be unit length: every query normalises it, so distances are in world units.
    Vector3 direction{0, 0, 1};

    /// The point `distance` world units along the ray.
    Vector3 GetPoint(float distance) const { return origin + glm::normalize(direction) * distance; }
};

}  // namespace pw
