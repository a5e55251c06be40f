#pragma once
// An infinite plane, for pointing at a surface (e.g. a box's floor) without a collider.
#include "platform/math/Ray.h"

namespace pw {

struct Plane {
    Vector3 normal{0, 1, 0};  ///< unit length
    float distance = 0;       ///< signed distance of the origin from the plane, along `normal`

    Plane() = default;
    /// The plane through `point` facing along `inNormal` (normalised here).
    Plane(const Vector3& inNormal, const Vector3& point);

    /// Signed distance of `p` from the plane (positive on the side the normal faces).
    float GetDistanceToPoint(const Vector3& p) const { return glm::dot(normal, p) + distance; }

    /// Distance along the ray (unit direction) at which it meets the plane. False when the ray is
    /// parallel to the plane (enter = 0) or meets it behind its origin (enter is then the negative
    /// distance).
    bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace pw
