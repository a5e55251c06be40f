#pragma once
// A physics body. Its shape is every active BoxCollider on its object and on its descendants (down
// to the next Rigidbody); its centre of mass is their volume-weighted centre.
//
// Dynamic: simulated, its pose written to the transform after each physics step; moving the
// transform from code teleports it (velocity kept). Kinematic: not simulated; follows its transform
// and dynamic bodies collide with it (a move is a teleport, it lends them no speed). A body without
// any active collider takes no part in the simulation.
#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/physics/PhysicsWorld.h"

namespace pw {

/// How AddForce reads its vector (as the editor the game was designed in).
enum class ForceMode {
    Force,           ///< newtons, over the next physics step
    Acceleration,    ///< units/s², over the next step, whatever the mass
    Impulse,         ///< newton-seconds, at once
    VelocityChange,  ///< units/s, at once, whatever the mass
};

class Rigidbody final : public ComponentOf<Rigidbody> {
public:
    Rigidbody() = default;
    ~Rigidbody() override;

    bool isKinematic() const { return m_isKinematic; }
    /// May be changed at any time; becoming kinematic stops the body where it is.
    void SetIsKinematic(bool k);
    bool useGravity() const { return m_useGravity; }
    void SetUseGravity(bool g);
    /// Kilograms (default 1; values <= 0 are refused).
    float mass() const { return m_mass; }
    void SetMass(float m);

    /// Linear velocity, world units/s (zero while not simulated).
    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    /// Angular velocity, radians/s around world axes.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);
    /// Pushes the centre of mass; ignored by kinematic bodies. Continuous modes act on the next step.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void Changed();

    float m_mass = 1;
    bool m_isKinematic = false;
    bool m_useGravity = true;
    // Accumulated until the next physics step (forces in N, impulses in N·s).
    Vector3 m_force{0, 0, 0};
    Vector3 m_impulse{0, 0, 0};
    PhysicsLink<physics_detail::BodyEntry> m_link;
};

}  // namespace pw
