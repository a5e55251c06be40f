#pragma once
// A box with its own orientation: the geometry of a box collider once its transform (position,
// rotation, scale) has been applied. Ray tests and closest points are exact, not iterative.
#include "platform/math/Bounds.h"
#include "platform/math/Math.h"

namespace pw {

struct OrientedBox {
    Vector3 center{0, 0, 0};
    glm::mat3 axes{1};  ///< unit local axes as columns (a rotation)
    Vector3 halfExtents{0.5f, 0.5f, 0.5f};

    /// The box of local centre `localCenter` and size `localSize` seen through the affine `toSpace`
    /// (e.g. a local-to-world matrix). Scale goes into the extents; a skew left by a non-uniform scale
    /// under a rotated child is dropped, keeping the box's local x axis.
    static OrientedBox FromMatrix(const Matrix4& toSpace, const Vector3& localCenter,
                                  const Vector3& localSize);

    bool operator==(const OrientedBox&) const = default;

    Quaternion rotation() const { return glm::normalize(glm::quat_cast(axes)); }
    /// The same box moved by a rigid pose (rotation, then translation).
    OrientedBox Moved(const Vector3& position, const Quaternion& rotation) const;

    /// Nearest point of the box (surface or inside) to `p`; `p` itself when it lies inside.
    Vector3 ClosestPoint(const Vector3& p) const;
    /// World-axis box that encloses this one.
    Bounds bounds() const;

    /// Where a ray from `origin` along unit `direction` enters the box within `maxDistance`. A ray
    /// starting inside does not hit (as colliders are hollow to rays from within).
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance,
                 Vector3& normal) const;
};

}  // namespace pw
