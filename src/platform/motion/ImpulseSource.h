#pragma once
// Source of camera impulses (a knock that a camera rig turns into a brief shake). The rig itself is
// not built yet: the source keeps the latest impulse for whoever listens.
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace pw {

class ImpulseSource final : public ComponentOf<ImpulseSource> {
public:
    /// Emits an impulse at world point `position` with `velocity` (direction and strength).
    void GenerateImpulseAt(const Vector3& position, const Vector3& velocity) {
        m_lastPosition = position;
        m_lastVelocity = velocity;
        ++m_count;
    }
    const Vector3& lastPosition() const { return m_lastPosition; }
    const Vector3& lastVelocity() const { return m_lastVelocity; }
    /// Impulses emitted so far.
    int impulseCount() const { return m_count; }

private:
    Vector3 m_lastPosition{0, 0, 0};
    Vector3 m_lastVelocity{0, 0, 0};
    int m_count = 0;
};

}  // namespace pw
