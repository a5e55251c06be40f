/*
 * Builds, switches, copies and destroys trees of game objects. A node owns its components directly
 * and its children through its Transform, and its callbacks depend on the active flags up to the
 * root and on the root having a scene. SetActive and both Instantiate forms end in
 * PropagateActivation, which wakes or silences a subtree. A copy is made in a fixed order: clone,
 * remap references, attach, pose, activate. Destroy only marks and queues, while DestroyNow
 * disables the whole tree, destroys it, then takes it from its parent or scene to free it.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace pw {

// The name is assigned in the body because m_name belongs to the Object base and cannot appear in
// this initialiser list.
GameObject::GameObject(std::string name) : m_transform(this) { m_name = std::move(name); }

// Members go in reverse order of declaration, so this object's components are freed before
// m_transform, which holds the children.
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    if (parent) return parent->gameObject().CreateChild(std::move(name));
    std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    Engine::Get().scenes().GetActiveScene().AddRoot(std::move(go));
    return raw;
}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

GameObject* GameObject::CreateChild(std::string name) {
    std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    go->m_transform.m_parent = &m_transform;
    go->m_scene = m_scene;
    m_transform.m_children.push_back(std::move(go));
    return raw;
}

// Climbs to the root, stopping at the first inactive flag; only the root's m_scene is consulted,
// so a detached tree is inactive whatever its flags say.
bool GameObject::activeInHierarchy() const {
    if (!m_activeSelf) return false;
    if (const Transform* p = m_transform.parent()) return p->gameObject().activeInHierarchy();
    return m_scene != nullptr;
}

void GameObject::SetActive(bool active) {
    if (active == m_activeSelf) return;
    // Read before the flag changes, so the two states can be compared. Under an inactive parent
    // both are false: the flag is stored, but no callback runs until the parent comes up.
    const bool was = activeInHierarchy();
    m_activeSelf = active;
    Engine::NoteHierarchyChange();
    const bool now = activeInHierarchy();
    if (was != now) PropagateActivation(now);
}

void GameObject::SetSceneRecursive(Scene* s) {
    m_scene = s;
    for (auto& c : m_transform.m_children) c->SetSceneRecursive(s);
}

void GameObject::PropagateActivation(bool nowActive) {
    // Coming up, an object is told before its children; going down, after them (a stack: what a
    // child relies on is live for the child's whole life). A callback may flip our own state again;
    // then that call tells the rest, and this one stops.
    auto children = [&] {
        // The size is read again on each pass because a callback may add or remove children.
        for (size_t i = 0; i < m_transform.m_children.size(); ++i) {
            if (activeInHierarchy() != nowActive) return false;
            GameObject* ch = m_transform.m_children[i].get();
            // A child whose own flag is off was inactive before and stays so, so its subtree has
            // no change to hear about.
            if (ch->m_activeSelf) ch->PropagateActivation(nowActive);
        }
        return activeInHierarchy() == nowActive;
    };
    if (!nowActive && !children()) return;
    // Components may add or destroy components while being told; walk by index over a snapshot size.
    const size_t n = m_components.size();
    // Components added meanwhile lie past n and were already handled by Attach; the second bound
    // covers a list that shrank.
    for (size_t i = 0; i < n && i < m_components.size(); ++i) {
        Component* c = m_components[i].get();
        if (c->m_destroyed) continue;
        if (nowActive) {
            c->DoAwake();
            // Awake may have disabled the component or deactivated the object, so both are read
            // after it.
            if (c->m_enabled && activeInHierarchy()) c->DoEnable();
        } else {
            if (auto* b = dynamic_cast<Behaviour*>(c)) b->StopAllCoroutines();
            c->DoDisable();
        }
    }
    if (nowActive && activeInHierarchy()) children();
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->m_owner = this;
    m_components.push_back(std::move(c));
    Engine::NoteHierarchyChange();
    // In a detached or inactive tree nothing runs here; the component is woken when
    // PropagateActivation reaches it.
    if (activeInHierarchy()) {
        raw->DoAwake();
        if (raw->m_enabled && activeInHierarchy() && !raw->m_destroyed) raw->DoEnable();
    }
    return raw;
}

// ---- copying ---------------------------------------------------------------------------------

std::unique_ptr<GameObject> GameObject::CloneTree(CloneMap& map) const {
    // The copy starts with no scene, so it counts as inactive and no callbacks run while it is
    // assembled.
    std::unique_ptr<GameObject> copy(new GameObject(m_name));
    map.Add(this, copy.get());
    map.Add(&m_transform, &copy->m_transform);
    copy->m_activeSelf = m_activeSelf;
    copy->m_layer = m_layer;
    copy->m_tag = m_tag;
    copy->m_transform.m_localPosition = m_transform.m_localPosition;
    copy->m_transform.m_localRotation = m_transform.m_localRotation;
    copy->m_transform.m_localScale = m_transform.m_localScale;
    for (auto& c : m_components) {
        if (c->m_destroyed) continue;
        std::unique_ptr<Component> cc = c->Clone();
        cc->m_owner = copy.get();
        // Each original is paired with its copy so that RemapTree can redirect references within
        // the tree.
        map.Add(c.get(), cc.get());
        copy->m_components.push_back(std::move(cc));
    }
    for (auto& ch : m_transform.m_children) {
        if (ch->m_destroyPending) continue;
        auto cc = ch->CloneTree(map);
        cc->m_transform.m_parent = &copy->m_transform;
        copy->m_transform.m_children.push_back(std::move(cc));
    }
    return copy;
}

void GameObject::RemapTree(const CloneMap& map) {
    for (auto& c : m_components) c->RemapRefs(map);
    for (auto& ch : m_transform.m_children) ch->RemapTree(map);
}

GameObject* GameObject::PlaceCopy(std::unique_ptr<GameObject> copy, const CloneMap& map, Transform* parent) {
    // Must wait until the whole tree is cloned: a component may refer to a sibling or child that
    // was copied after it.
    copy->RemapTree(map);
    GameObject* raw = copy.get();
    if (parent) {
        copy->m_transform.m_parent = parent;
        copy->m_transform.MarkMoved();
        // Under a detached parent this scene is null, so the copy stays inactive too.
        copy->SetSceneRecursive(parent->gameObject().scene());
        parent->m_children.push_back(std::move(copy));
    } else {
        Scene& s = Engine::Get().scenes().GetActiveScene();
        copy->SetSceneRecursive(&s);
        s.AddRoot(std::move(copy));
    }
    return raw;
}

GameObject* GameObject::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays,
                                    CloneMap* mapOut) {
    CloneMap local;
    // A caller's map outlives the call, which lets the component form of Instantiate look up the
    // matching copy.
    CloneMap& map = mapOut ? *mapOut : local;
    const Vector3 wp = original.transform().position();
    const Quaternion wr = original.transform().rotation();
    GameObject* raw = PlaceCopy(original.CloneTree(map), map, parent);
    // Only position and rotation are restored; the local scale stays as copied.
    if (worldPositionStays) {
        raw->m_transform.SetPosition(wp);
        raw->m_transform.SetRotation(wr);
    }
    // Runs last so that Awake and OnEnable see the final parent, scene and pose.
    if (raw->activeInHierarchy()) raw->PropagateActivation(true);
    return raw;
}

GameObject* GameObject::Instantiate(const GameObject& original, const Vector3& position,
                                    const Quaternion& rotation, Transform* parent) {
    CloneMap map;
    GameObject* raw = PlaceCopy(original.CloneTree(map), map, parent);
    raw->m_transform.SetPosition(position);
    raw->m_transform.SetRotation(rotation);
    if (raw->activeInHierarchy()) raw->PropagateActivation(true);
    return raw;
}

// ---- destruction -----------------------------------------------------------------------------

void GameObject::DisableTree() {
    for (size_t i = 0; i < m_transform.m_children.size(); ++i) m_transform.m_children[i]->DisableTree();
    for (size_t i = 0; i < m_components.size(); ++i) {
        Component* c = m_components[i].get();
        if (!c) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c)) b->StopAllCoroutines();
        c->DoDisable();
    }
}

void GameObject::DestroyTree() {
    // Marks descendants as well, so a later Destroy on one of them returns early instead of
    // queueing it.
    m_destroyPending = true;
    for (size_t i = 0; i < m_transform.m_children.size(); ++i) m_transform.m_children[i]->DestroyTree();
    for (size_t i = 0; i < m_components.size(); ++i) m_components[i]->DoDestroy();
}

void GameObject::DestroyNow() {
    // The whole tree is disabled first, then destroyed, children before their parent each time
    // (Component.h); destruction is final, so no callback can turn it back. Then the owner frees it.
    DisableTree();
    DestroyTree();
    std::unique_ptr<GameObject> self;
    if (Transform* p = m_transform.parent()) {
        auto& v = p->m_children;
        auto it = std::find_if(v.begin(), v.end(), [&](auto& q) { return q.get() == this; });
        if (it != v.end()) {
            // Ownership moves out before the erase, so the tree is freed only when `self` goes out
            // of scope, after the parent's list is whole again. No member may be touched after
            // that.
            self = std::move(*it);
            v.erase(it);
        }
    } else if (m_scene) {
        self = m_scene->TakeRoot(this);
    }
    // `self` (if found) frees the tree here; a detached root is owned by its holder.
}

void Destroy(GameObject* go) {
    // Null and repeated calls are ignored. The flag is set at once, though the object keeps
    // running until the queue is flushed.
    if (!go || go->m_destroyPending) return;
    go->m_destroyPending = true;
    if (Engine::Exists()) Engine::Get().QueueDestroy(go);
}

void Destroy(Component* c) {
    if (!c || c->m_destroyPending) return;
    // GetComponent tests m_destroyed, not this flag, so a queued component can still be found.
    c->m_destroyPending = true;
    if (Engine::Exists()) Engine::Get().QueueDestroy(c);
}

void DestroyImmediate(GameObject* go) {
    if (!go) return;
    go->DestroyNow();
    // The object may be freed by now, so this goes through the engine and not through `go`.
    Engine::NoteHierarchyChange();
}

void DestroyImmediate(Component* c) {
    if (!c || c->m_destroyed) return;
    if (auto* b = dynamic_cast<Behaviour*>(c)) b->StopAllCoroutines();
    c->DoDisable();
    c->DoDestroy();
    // The owner is fetched while `c` still exists, since the erase below frees it.
    GameObject& go = c->gameObject();
    auto& v = go.m_components;
    auto it = std::find_if(v.begin(), v.end(), [&](auto& q) { return q.get() == c; });
    if (it != v.end()) v.erase(it);
    Engine::NoteHierarchyChange();
}

}  // namespace pw
