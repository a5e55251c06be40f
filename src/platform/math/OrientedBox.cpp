/*
 * Turns an affine matrix into a box with its own orientation and answers geometric queries on it.
 * The axes are kept orthonormal, so their transpose is their inverse: ClosestPoint and Raycast use
 * it to bring their input into the box's frame, where each axis is tested alone against its half
 * extent. FromMatrix sets up that property, and Moved keeps it as long as the rotation is a unit
 * quaternion.
 */
#include "platform/math/OrientedBox.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pw {

OrientedBox OrientedBox::FromMatrix(const Matrix4& m, const Vector3& localCenter, const Vector3& localSize) {
    OrientedBox b;
    b.center = Vector3(m * glm::vec4(localCenter, 1));
    Vector3 col[3] = {Vector3(m[0]), Vector3(m[1]), Vector3(m[2])};
    Vector3 len;
    for (int i = 0; i < 3; ++i) len[i] = glm::length(col[i]);
    // The absolute size keeps the extents non-negative; ClosestPoint's clamp needs its lower bound
    // not to exceed the upper.
    b.halfExtents = glm::abs(localSize) * 0.5f * len;
    // Orthonormalise (Gram-Schmidt) so that the axes form a proper rotation; degenerate (zero-scale)
    // axes fall back to the world axes.
    Vector3 x = len.x > 1e-12f ? col[0] / len.x : Vector3(1, 0, 0);
    Vector3 y = col[1] - glm::dot(col[1], x) * x;
    // Also reached when the second column is parallel to x. The helper axis changes once x comes
    // within about 26 degrees of world y, so the cross product never gets near zero.
    if (glm::dot(y, y) < 1e-12f)
        y = glm::cross(glm::abs(x.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0), x);
    y = glm::normalize(y);
    // z is rebuilt from x and y, so a mirrored (negative) scale still gives a rotation; the box is
    // symmetric, so no face moves.
    const Vector3 z = glm::cross(x, y);
    b.axes = glm::mat3(x, y, z);
    return b;
}

OrientedBox OrientedBox::Moved(const Vector3& position, const Quaternion& rotation) const {
    OrientedBox b = *this;
    const glm::mat3 r = glm::mat3_cast(rotation);
    b.center = position + r * center;
    b.axes = r * axes;
    return b;
}

Vector3 OrientedBox::ClosestPoint(const Vector3& p) const {
    const Vector3 local = glm::transpose(axes) * (p - center);
    const Vector3 clamped = glm::clamp(local, -halfExtents, halfExtents);
    // Returning p itself spares an inside point the rounding of the trip through the box's frame.
    if (clamped == local) return p;
    return center + axes * clamped;
}

Bounds OrientedBox::bounds() const {
    // Half extents (2, 1, 1) turned 45 degrees about z reach 0.707 * 2 + 0.707 * 1 = 2.12 along
    // world x.
    const glm::mat3 a = glm::mat3(glm::abs(axes[0]), glm::abs(axes[1]), glm::abs(axes[2]));
    return {center, a * halfExtents};
}

bool OrientedBox::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance,
                          Vector3& normal) const {
    // Slab test in the box's own frame.
    const glm::mat3 toLocal = glm::transpose(axes);
    const Vector3 o = toLocal * (origin - center);
    const Vector3 d = toLocal * direction;
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    int nearAxis = -1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces stays between them or misses; dividing by a zero
        // d[i] could give NaN for an origin on a face.
        if (std::abs(d[i]) < 1e-12f) {
            if (std::abs(o[i]) > halfExtents[i]) return false;
            continue;
        }
        const float inv = 1.0f / d[i];
        float t0 = (-halfExtents[i] - o[i]) * inv;
        float t1 = (halfExtents[i] - o[i]) * inv;
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > tNear) {
            tNear = t0;
            nearAxis = i;
        }
        tFar = std::min(tFar, t1);
        if (tNear > tFar) return false;
    }
    // A negative tNear means the origin is past the entry point, inside the box or beyond it. No
    // axis is set when the direction is zero. The outputs are written only on a hit.
    if (nearAxis < 0 || tNear < 0 || tNear > maxDistance) return false;
    distance = tNear;
    normal = axes[nearAxis] * (d[nearAxis] > 0 ? -1.0f : 1.0f);
    return true;
}

}  // namespace pw
