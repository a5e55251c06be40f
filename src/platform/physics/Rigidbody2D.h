#pragma once
// A body that moves in the x-y plane: forces change its velocity, the velocity moves its transform,
// one fixed physics step at a time. There is no 2-D collision world: bodies pass through each other.
#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"

namespace pw {

/// How Rigidbody2D::AddForce reads its vector.
enum class ForceMode2D {
    Force,    ///< newtons, over the next physics step
    Impulse,  ///< newton-seconds, at once
};

class Rigidbody2D final : public BehaviourOf<Rigidbody2D> {
public:
    /// Multiplies the world's 2-D gravity (0, -9.81) for this body; 0 floats.
    float gravityScale = 1;

    bool IsScript() const override { return false; }

    /// Kilograms (default 1; values <= 0 are refused).
    float mass() const { return m_mass; }
    void SetMass(float m);
    /// World x and y of the transform.
    Vector2 position() const;
    /// Moves the transform to world (x, y), keeping its z.
    void SetPosition(Vector2 p);
    /// Units per second.
    Vector2 velocity() const { return m_velocity; }
    void SetVelocity(Vector2 v) { m_velocity = v; }
    /// Pushes the body: a force acts over the next physics step, an impulse changes the velocity now.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    /// The forces added since the last physics step.
    Vector2 totalForce() const { return m_force; }

    void FixedUpdate() override;

private:
    float m_mass = 1;
    Vector2 m_velocity{0, 0};
    Vector2 m_force{0, 0};
};

}  // namespace pw
