#pragma once
// Place of a game object in the hierarchy: local pose relative to the parent, world pose through the
// parent chain. A Transform belongs to exactly one GameObject and owns that object's children.
//
// The world pose is cached and recomputed only after a change to this transform or one above it, so
// reading it is cheap; every local value must therefore change through the setters here.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/math/Math.h"

namespace pw {

class GameObject;

class Transform final : public Object {
public:
    GameObject& gameObject() const { return *m_owner; }

    // Local pose.
    const Vector3& localPosition() const { return m_localPosition; }
    void SetLocalPosition(const Vector3& p) {
        m_localPosition = p;
        MarkMoved();
    }
    const Quaternion& localRotation() const { return m_localRotation; }
    void SetLocalRotation(const Quaternion& q) {
        m_localRotation = glm::normalize(q);
        MarkMoved();
    }
    const Vector3& localScale() const { return m_localScale; }
    void SetLocalScale(const Vector3& s) {
        m_localScale = s;
        MarkMoved();
    }
    Vector3 localEulerAngles() const { return ToEuler(m_localRotation); }
    void SetLocalEulerAngles(const Vector3& e) {
        m_localRotation = Euler(e);
        MarkMoved();
    }

    // World pose.
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return ToEuler(rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Euler(e)); }
    /// World scale, ignoring shear (product of the local scales up the chain).
    Vector3 lossyScale() const;
    const Matrix4& localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }

    // Hierarchy.
    Transform* parent() const { return m_parent; }
    Transform* root();
    /// Moves this object under `parent` (null: the scene root of its scene), keeping the world pose
    /// (`worldPositionStays`) or the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int i) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    /// Draws last among its siblings (the index is clamped to the last place).
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    /// Direct child by name, or a "/"-separated path of names.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;

    /// Grows whenever the world pose may have changed (a setter here or above, a new parent) and is
    /// read again. Equal values mean an unchanged world pose: a cache keyed on it skips the work.
    uint64_t worldVersion() const {
        Refresh();
        return m_worldVersion;
    }

private:
    friend class GameObject;
    friend class Scene;
    explicit Transform(GameObject* owner);
    /// This transform and everything below it must recompute their world pose. A subtree is marked
    /// whole or not at all: below a marked transform everything is marked already.
    void MarkMoved();
    /// Recomputes the cached world pose (the parent's first) when marked.
    void Refresh() const {
        if (m_dirty) Recompute();
    }
    void Recompute() const;

public:
    ~Transform() override;

private:
    GameObject* m_owner;
    Transform* m_parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_children;
    Vector3 m_localPosition{0, 0, 0};
    Quaternion m_localRotation{1, 0, 0, 0};
    Vector3 m_localScale{1, 1, 1};
    // The world pose as last computed, valid while not `m_dirty`.
    mutable Matrix4 m_world{1};
    mutable Quaternion m_worldRotation{1, 0, 0, 0};
    mutable uint64_t m_worldVersion = 0;
    mutable bool m_dirty = true;
};

}  // namespace pw
