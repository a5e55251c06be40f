#pragma once
// A named object in a scene: active flag, layer, a Transform and an ordered list of components.
// Root objects belong to their scene, other objects to their parent's Transform. Objects not in any
// scene (template prototypes) never run their components.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace pw {

class Scene;

class GameObject final : public Object {
public:
    /// Creates an object at the root of the active scene, or under `parent`.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    /// Creates an object outside every scene (a template prototype, or a tree being assembled).
    static std::unique_ptr<GameObject> CreateDetached(std::string name = "GameObject");
    /// Adds a child under this object (in this object's scene, or detached like it).
    GameObject* CreateChild(std::string name);

    ~GameObject() override;

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    Scene* scene() const { return m_scene; }

    bool activeSelf() const { return m_activeSelf; }
    /// Active itself, every ancestor active, and part of a loaded scene.
    bool activeInHierarchy() const;
    void SetActive(bool active);

    int layer() const { return m_layer; }
    void SetLayer(int l) { m_layer = l; }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string t) { m_tag = std::move(t); }

    /// Adds a component; on an active object it is created (Awake, OnEnable) at once.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    /// Attaches an already made component (runs its creation on an active object).
    Component* Attach(std::unique_ptr<Component> c);

    template <class T>
    T* GetComponent() const {
        for (auto& c : m_components)
            if (!c->m_destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : m_components)
            if (!c->m_destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    /// Calls `f(T&)` for each live component of type T, in order, without building a list.
    template <class T, class F>
    void ForEachComponent(F&& f) const {
        for (auto& c : m_components)
            if (!c->m_destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) f(*t);
    }
    /// On this object or its descendants, depth first in child order; inactive objects are skipped
    /// unless `includeInactive` (this object itself is always searched).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (T* t = GetComponent<T>()) return t;
        for (auto& ch : m_transform.m_children)
            if (includeInactive || ch->activeSelf())
                if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        GetComponents<T>(out);
        for (auto& ch : m_transform.m_children)
            if (includeInactive || ch->activeSelf()) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    /// On this object or its ancestors, nearest first; inactive ancestors are skipped unless
    /// `includeInactive`.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = &m_transform; t; t = t->parent()) {
            const GameObject& go = t->gameObject();
            if (!includeInactive && !go.activeInHierarchy() && &go != this) continue;
            if (T* c = go.GetComponent<T>()) return c;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    bool destroyPending() const { return m_destroyPending; }

    /// Deep copy of `original` (components, children, local values) under `parent` (null: the active
    /// scene's root). With `worldPositionStays` the copy keeps the original's world pose instead of
    /// its local values. References inside the copy to objects of the original move to the copy.
    static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                                   bool worldPositionStays = false, CloneMap* map = nullptr);
    /// Copy placed at a world pose.
    static GameObject* Instantiate(const GameObject& original, const Vector3& position,
                                   const Quaternion& rotation, Transform* parent = nullptr);

private:
    friend class Transform;
    friend class Scene;
    friend class Component;
    friend class Engine;
    friend void Destroy(GameObject*);
    friend void DestroyImmediate(GameObject*);
    friend void DestroyImmediate(Component*);
    explicit GameObject(std::string name);

    void SetSceneRecursive(Scene* s);
    // Runs creation / enable or disable for the subtree whose effective activity changed.
    void PropagateActivation(bool nowActive);
    std::unique_ptr<GameObject> CloneTree(CloneMap& map) const;
    void RemapTree(const CloneMap& map);
    // Remaps a fresh copy's references and hangs it under `parent` (null: the active scene's root).
    static GameObject* PlaceCopy(std::unique_ptr<GameObject> copy, const CloneMap& map, Transform* parent);
    void DestroyNow();
    void DisableTree();  // every live component disabled, children first
    void DestroyTree();  // marks and destroys the components, children first

    Transform m_transform;
    Scene* m_scene = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_destroyPending = false;
};

/// Destroys an object (with its children) or a component at the end of the frame.
void Destroy(GameObject* go);
void Destroy(Component* c);
/// Destroys at once (for trees being assembled, and for stripping copies before they run).
void DestroyImmediate(GameObject* go);
void DestroyImmediate(Component* c);

/// Copy of the object of component `original`; returns the copy's matching component.
template <class T>
T* Instantiate(const T& original, Transform* parent = nullptr, bool worldPositionStays = false) {
    CloneMap map;
    GameObject::Instantiate(original.gameObject(), parent, worldPositionStays, &map);
    return static_cast<T*>(map.Find(&original));
}
inline GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                               bool worldPositionStays = false) {
    return GameObject::Instantiate(original, parent, worldPositionStays);
}

template <class T>
T* Component::GetComponent() const {
    return m_owner->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_owner->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return m_owner->GetComponentInParent<T>(includeInactive);
}

}  // namespace pw
