#pragma once
// Place of a game object in the hierarchy: local pose relative to the parent, world pose through the
// parent chain. A Transform belongs to exactly one GameObject and owns that object's children.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"

namespace pw {

class GameObject;

class Transform final : public Object {
public:
    GameObject& gameObject() const { return *m_owner; }

    // Local pose.
    const Vector3& localPosition() const { return m_localPosition; }
    void SetLocalPosition(const Vector3& p) { m_localPosition = p; }
    const Quaternion& localRotation() const { return m_localRotation; }
    void SetLocalRotation(const Quaternion& q) { m_localRotation = glm::normalize(q); }
    const Vector3& localScale() const { return m_localScale; }
    void SetLocalScale(const Vector3& s) { m_localScale = s; }
    Vector3 localEulerAngles() const { return ToEuler(m_localRotation); }
    void SetLocalEulerAngles(const Vector3& e) { m_localRotation = Euler(e); }

    // World pose.
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return ToEuler(rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Euler(e)); }
    /// World scale, ignoring shear (product of the local scales up the chain).
    Vector3 lossyScale() const;
    Matrix4 localToWorldMatrix() const;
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

private:
    friend class GameObject;
    friend class Scene;
    explicit Transform(GameObject* owner);

public:
    ~Transform() override;

private:
    GameObject* m_owner;
    Transform* m_parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_children;
    Vector3 m_localPosition{0, 0, 0};
    Quaternion m_localRotation{1, 0, 0, 0};
    Vector3 m_localScale{1, 1, 1};
};

}  // namespace pw
