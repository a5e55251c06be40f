#pragma once
// Static access to the current engine's physics world, as game code reads it.
#include <limits>

#include "platform/math/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace pw {

struct Physics {
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    /// Every collider the ray enters within `maxDistance`, nearest first, into `buffer` (at most
    /// `capacity`; with more hits the nearest are kept). Returns the count; allocates nothing.
    /// Colliders the ray starts inside are not hit.
    static int RaycastNonAlloc(const Ray& ray, RaycastHit* buffer, int capacity,
                               float maxDistance = kInfinity);
    /// The nearest hit within `maxDistance`.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity);
    /// Reads every collider's and body's transform now (queries and steps do this themselves).
    static void SyncTransforms();
    static Vector3 gravity();
    static void SetGravity(const Vector3& g);
};

}  // namespace pw
