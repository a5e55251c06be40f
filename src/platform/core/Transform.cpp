/*
 * Computes world poses from local ones on demand and edits the object tree. A setter changes the
 * local value and marks the subtree; the next read refreshes the chain from the topmost marked
 * ancestor down. SetParent moves the owning pointer between child lists or scene roots, then
 * restores the pose and tells physics and the activation state.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace pw {

Transform::Transform(GameObject* owner) : m_owner(owner) {}

Transform::~Transform() = default;

void Transform::MarkMoved() {
    // Stopping here is sound because Recompute cleans the parent before the child: a marked
    // transform cannot have a clean one below it. Repeated setters therefore cost one walk of the
    // subtree.
    if (m_dirty) return;
    m_dirty = true;
    for (auto& c : m_children) c->transform().MarkMoved();
}

void Transform::Recompute() const {
    // The same products in the same order as computing the chain afresh, so cached poses are equal
    // to the bit to uncached ones.
    const Matrix4 m = TRS(m_localPosition, m_localRotation, m_localScale);
    if (m_parent) {
        m_parent->Refresh();
        m_world = m_parent->m_world * m;
        // The rotation is carried separately because the matrix also contains scale. Normalizing
        // keeps rounding errors from growing down a deep chain.
        m_worldRotation = glm::normalize(m_parent->m_worldRotation * m_localRotation);
    } else {
        m_world = m;
        m_worldRotation = m_localRotation;
    }
    m_dirty = false;
    // Transforms start out marked, so the first version a reader sees is at least 1 and a cache
    // can use 0 for "nothing stored yet".
    ++m_worldVersion;
}

const Matrix4& Transform::localToWorldMatrix() const {
    Refresh();
    return m_world;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const {
    // Only the parent's matrix is needed, so this transform may stay marked after the call.
    return m_parent ? m_parent->TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(const Vector3& p) {
    m_localPosition = m_parent ? m_parent->InverseTransformPoint(p) : p;
    MarkMoved();
}

Quaternion Transform::rotation() const {
    Refresh();
    return m_worldRotation;
}

void Transform::SetRotation(const Quaternion& q) {
    // Solves parent * local = q for the local rotation.
    m_localRotation = m_parent ? glm::normalize(glm::inverse(m_parent->rotation()) * q) : glm::normalize(q);
    MarkMoved();
}

Vector3 Transform::lossyScale() const {
    return m_parent ? m_parent->lossyScale() * m_localScale : m_localScale;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(localToWorldMatrix() * glm::vec4(p, 1));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * glm::vec4(p, 1));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return t;
}

Transform* Transform::GetChild(int i) const {
    assert(i >= 0 && i < childCount() && "Transform::GetChild: index out of range");
    // With asserts compiled out, a bad index yields null.
    if (i < 0 || i >= childCount()) return nullptr;
    return &m_children[i]->transform();
}

int Transform::GetSiblingIndex() const {
    if (m_parent) {
        auto& v = m_parent->m_children;
        for (size_t i = 0; i < v.size(); ++i)
            if (v[i].get() == m_owner) return static_cast<int>(i);
    } else if (Scene* s = m_owner->scene()) {
        auto& v = s->m_roots;
        for (size_t i = 0; i < v.size(); ++i)
            if (v[i].get() == m_owner) return static_cast<int>(i);
    }
    // Also the answer for an object with neither parent nor scene.
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    // Roots keep their creation order, so the call does nothing for them.
    if (!m_parent) return;
    auto& v = m_parent->m_children;
    const int from = GetSiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(v.size()) - 1);
    if (from == index) return;
    auto item = std::move(v[from]);
    v.erase(v.begin() + from);
    // The index counts places after the removal. Moving A from 0 to 2 in [A, B, C, D] leaves [B,
    // C, D], then gives [B, C, A, D].
    v.insert(v.begin() + index, std::move(item));
}

// Walks one name per turn: "Arm/Hand" looks for "Arm" here, then "Hand" below it. The first child
// with a matching name is taken without backtracking, a missing name gives null, and an empty path
// gives this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& c : t->m_children)
            if (c->name() == part) {
                next = &c->transform();
                break;
            }
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == m_parent) return;
    // IsChildOf counts a transform as its own child, so this also refuses parenting to itself. A
    // cycle would make the walks up the parent chain endless.
    if (newParent && newParent->IsChildOf(this)) {
        Log().error("Transform: cannot parent '{}' under its own descendant '{}'", m_owner->name(),
                    newParent->gameObject().name());
        return;
    }
    if (!newParent && !m_owner->scene()) {
        Log().error("Transform: '{}' has no scene to become a root of", m_owner->name());
        return;
    }
    // The world pose and activity must be read before the links change, since afterwards they
    // would come from the new parent.
    const Vector3 wp = position();
    const Quaternion wr = rotation();
    const Vector3 ws = lossyScale();
    const bool wasActive = m_owner->activeInHierarchy();

    // Take the object out of its current owner.
    std::unique_ptr<GameObject> self;
    if (m_parent) {
        auto& v = m_parent->m_children;
        auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == m_owner; });
        self = std::move(*it);
        v.erase(it);
    } else if (Scene* s = m_owner->scene()) {
        self = s->TakeRoot(m_owner);
    }
    // Nothing has been altered at this point, so returning leaves the object as it was.
    if (!self) {
        Log().error("Transform: '{}' is a detached root; build it under a parent instead", m_owner->name());
        return;
    }

    m_parent = newParent;
    // Needed even when the local values stay, because the same local pose means another world pose
    // under the new parent.
    MarkMoved();
    Engine::NoteHierarchyChange();
    if (newParent) {
        newParent->m_children.push_back(std::move(self));
        // The new parent may belong to another scene, so the whole subtree follows it.
        m_owner->SetSceneRecursive(newParent->gameObject().scene());
    } else {
        Scene* s = m_owner->scene();
        s->AddRoot(std::move(self));
    }

    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        // Divides out the new parent's scale: world scale 3 under a parent of scale 2 needs local
        // scale 1.5. On an axis where the parent's scale is 0 no quotient exists, and the world
        // value is used as the local one.
        const Vector3 ps = m_parent ? m_parent->lossyScale() : Vector3(1);
        SetLocalScale(Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                              ps.z != 0 ? ws.z / ps.z : ws.z));
    }
    // Colliders below may now belong to another body.
    if (Engine::Exists()) Engine::Get().physics().OnParentChanged(*this);
    // Moving between active and inactive parents can switch the object on or off. This comes last,
    // so whatever reacts to it finds the final hierarchy and pose.
    const bool nowActive = m_owner->activeInHierarchy();
    if (wasActive != nowActive) m_owner->PropagateActivation(nowActive);
}

}  // namespace pw
