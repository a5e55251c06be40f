/*
 * Keeps a body's settings and pending pushes, and passes the rest to the physics world. Calls go
 * through to the world only while `m_link` is set: settings changed without it stay in the fields,
 * but a velocity set then is dropped. Pushes are not sent from here; they add up in `m_force` and
 * `m_impulse`.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace pw {

Rigidbody::~Rigidbody() {
    // Normally OnDisable has unlinked; this covers a component freed without its callbacks.
    if (m_link.get() && Engine::Exists()) Engine::Get().physics().Remove(*this);
}

void Rigidbody::OnEnable() { Engine::Get().physics().Add(*this); }

void Rigidbody::OnDisable() {
    // Pushes not yet used are dropped here, so they cannot act after a later enable.
    m_force = m_impulse = Vector3(0);
    Engine::Get().physics().Remove(*this);
}

void Rigidbody::Changed() {
    if (m_link.get()) Engine::Get().physics().ApplySettings(*this);
}

void Rigidbody::SetIsKinematic(bool k) {
    if (k == m_isKinematic) return;
    m_isKinematic = k;
    Changed();
}

void Rigidbody::SetUseGravity(bool g) {
    if (g == m_useGravity) return;
    m_useGravity = g;
    Changed();
}

void Rigidbody::SetMass(float m) {
    // Written as a negation so that NaN, which fails the comparison, is refused too.
    if (!(m > 0)) {
        Log().error("Rigidbody: mass must be positive (got {}); keeping {}", m, m_mass);
        return;
    }
    m_mass = m;
    Changed();
}

Vector3 Rigidbody::velocity() const {
    return m_link.get() ? Engine::Get().physics().Velocity(*this, false) : Vector3(0);
}

void Rigidbody::SetVelocity(const Vector3& v) {
    if (m_link.get()) Engine::Get().physics().SetVelocity(*this, v, false);
}

Vector3 Rigidbody::angularVelocity() const {
    return m_link.get() ? Engine::Get().physics().Velocity(*this, true) : Vector3(0);
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (m_link.get()) Engine::Get().physics().SetVelocity(*this, w, true);
}

// Mass is folded in at the call: an acceleration of 2 at mass 3 adds 6 N, and a later SetMass does
// not rescale it.
void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
    if (m_isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            m_force += f;
            break;
        case ForceMode::Acceleration:
            m_force += f * m_mass;
            break;
        case ForceMode::Impulse:
            m_impulse += f;
            break;
        case ForceMode::VelocityChange:
            m_impulse += f * m_mass;
            break;
    }
}

}  // namespace pw
