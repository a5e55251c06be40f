#pragma once
// A box-shaped collision volume: `size` local units around `center` in the object's local space, so
// the object's world scale (and rotation) apply.
#include "platform/physics/Collider.h"

namespace pw {

class BoxCollider final : public ComponentOf<BoxCollider, Collider> {
public:
    BoxCollider() = default;
    BoxCollider(const Vector3& center, const Vector3& size) : m_center(center), m_size(size) {}

    const Vector3& center() const { return m_center; }
    void SetCenter(const Vector3& c) {
        m_center = c;
        ShapeChanged();
    }
    /// Edge lengths in local units (default 1 x 1 x 1).
    const Vector3& size() const { return m_size; }
    void SetSize(const Vector3& s) {
        m_size = s;
        ShapeChanged();
    }

    /// The box in world space, from the current transform.
    OrientedBox worldBox() const;
    Bounds bounds() const override { return worldBox().bounds(); }
    Vector3 ClosestPoint(const Vector3& worldPoint) const override {
        return worldBox().ClosestPoint(worldPoint);
    }

private:
    OrientedBox BoxIn(const Matrix4& toSpace) const override {
        return OrientedBox::FromMatrix(toSpace, m_center, m_size);
    }

    Vector3 m_center{0, 0, 0};
    Vector3 m_size{1, 1, 1};
};

}  // namespace pw
