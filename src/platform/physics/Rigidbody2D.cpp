/*
 * Integrates its own motion without the physics world: pushes collect between steps, and
 * FixedUpdate turns them into velocity, then into movement of the transform.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace pw {

namespace {
constexpr Vector2 kGravity{0, -9.81f};
}

void Rigidbody2D::SetMass(float m) {
    if (m <= 0) {
        Log().warn("Rigidbody2D '{}': mass {} refused (must be above 0)", gameObject().name(), m);
        return;
    }
    m_mass = m;
}

Vector2 Rigidbody2D::position() const {
    const Vector3 p = transform().position();
    return {p.x, p.y};
}

void Rigidbody2D::SetPosition(Vector2 p) {
    transform().SetPosition(Vector3(p.x, p.y, transform().position().z));
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (mode == ForceMode2D::Impulse)
        m_velocity += force / m_mass;
    else
        m_force += force;
}

void Rigidbody2D::FixedUpdate() {
    const float dt = Engine::Get().time().fixedDeltaTime;
    // Velocity changes first and the move below uses the new value: from rest, with dt 0.02 and
    // scale 1, y velocity becomes -0.1962 and y moves by -0.003924. Gravity is already an
    // acceleration, so mass does not divide it.
    m_velocity += (m_force / m_mass + kGravity * gravityScale) * dt;
    m_force = {0, 0};
    SetPosition(position() + m_velocity * dt);
}

}  // namespace pw
