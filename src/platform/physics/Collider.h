#pragma once
// Base of the collision volumes. A collider is part of the physics world while it is active and
// enabled; it belongs to the nearest enabled Rigidbody on its object or an ancestor (moving with that
// body), or else is static scenery that follows its transform.
#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/math/OrientedBox.h"
#include "platform/physics/PhysicsWorld.h"

namespace pw {

class Rigidbody;

class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider& o) : Component(o) {}
    ~Collider() override;

    /// The body this collider belongs to (nearest enabled Rigidbody on the object or above), or null.
    Rigidbody* attachedRigidbody() const;
    /// World-axis box around the volume, from the current transform (also while disabled).
    virtual Bounds bounds() const = 0;
    /// Nearest point of the volume (surface or inside) to `worldPoint`; the point itself when it lies
    /// inside. Uses the current transform, also while disabled.
    virtual Vector3 ClosestPoint(const Vector3& worldPoint) const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// To be called by every change of the volume's own shape, so the world reads it again.
    void ShapeChanged() { ++m_shapeVersion; }

private:
    friend class PhysicsWorld;
    uint64_t m_shapeVersion = 0;
    /// The volume as a box seen through `toSpace` (a matrix from this object's local space).
    virtual OrientedBox BoxIn(const Matrix4& toSpace) const = 0;

    PhysicsLink<physics_detail::ColliderEntry> m_link;
};

}  // namespace pw
