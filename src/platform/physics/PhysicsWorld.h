#pragma once
// The physics world (Bullet behind a private implementation; no Bullet type appears here).
//
// Colliders and bodies register themselves while active and enabled. Before every query and every
// step the world looks at the transforms of everything registered, so objects moved by code or tweens
// between steps are seen at once; after a step it writes the poses of dynamic bodies back. Only what
// moved is read again: a transform's world version and a collider's shape version tell.
//
// Ray casts use Bullet's broadphase to find candidates and an exact ray-box test for the hits.
#include <limits>
#include <memory>
#include <vector>

#include "platform/math/Math.h"
#include "platform/math/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace pw {

class Collider;
class Rigidbody;
class Transform;

namespace physics_detail {
struct ColliderEntry;
struct BodyEntry;
}  // namespace physics_detail

/// A component's pointer to its private state in the world. A copy of the component starts unlinked,
/// so a template copy never shares Bullet objects with its original.
template <class T>
class PhysicsLink {
public:
    PhysicsLink() = default;
    PhysicsLink(const PhysicsLink&) {}
    // Assignment keeps this component's own link (it copies nothing), so self-assignment is moot.
    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment)
    PhysicsLink& operator=(const PhysicsLink&) { return *this; }
    T* get() const { return m_p; }
    void set(T* p) { m_p = p; }

private:
    T* m_p = nullptr;
};

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// One fixed step of `dt` seconds: syncs moved transforms in, simulates, writes bodies back.
    void Step(float dt);

    /// Every collider the ray enters within `maxDistance`, nearest first, into `buffer` (at most
    /// `capacity`; with more hits the nearest are kept). Returns the count. No heap allocation.
    int RaycastNonAlloc(const Ray& ray, RaycastHit* buffer, int capacity,
                        float maxDistance = std::numeric_limits<float>::infinity());
    /// The nearest hit within `maxDistance`.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity());

    /// Reads every registered transform that moved, now (queries and steps do this themselves).
    void SyncTransforms();

    /// Acceleration of gravity (default (0, -9.81, 0)).
    Vector3 gravity() const;
    void SetGravity(const Vector3& g);

    /// Told by Transform::SetParent: colliders under `t` may now belong to another body.
    void OnParentChanged(Transform& t);

    /// Counts, for tests and diagnostics.
    int colliderCount() const;
    int bodyCount() const;

private:
    friend class Collider;
    friend class Rigidbody;
    void Add(Collider& c);
    void Remove(Collider& c);
    void Add(Rigidbody& rb);
    void Remove(Rigidbody& rb);
    void ApplySettings(Rigidbody& rb);
    Vector3 Velocity(const Rigidbody& rb, bool angular) const;
    void SetVelocity(Rigidbody& rb, const Vector3& v, bool angular);

    struct Impl;
    std::unique_ptr<Impl> m;
};

}  // namespace pw
