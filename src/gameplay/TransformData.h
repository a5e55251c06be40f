#pragma once
// A pose record of the level assets: local or world position, rotation and scale.
#include "platform/math/Math.h"

namespace pw {

class Transform;

struct TransformData {
    Vector3 position{0, 0, 0};
    /// Stored in assets as x, y, z, w.
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};

    const Vector3& Position() const { return position; }
    const Quaternion& Rotation() const { return rotation; }
    const Vector3& Scale() const { return scale; }

    /// Sets `t`'s local position, then local rotation, then local scale from this record.
    void ApplyLocal(Transform& t) const;
    /// A record of `t`'s local position, rotation and scale.
    static TransformData FromLocal(const Transform& t);
};

}  // namespace pw
