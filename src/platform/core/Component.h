#pragma once
// Components: the parts of a game object. Lifecycle, enforced by GameObject and the Engine:
//   Awake (once, when the object is first active in a scene) -> OnEnable -> Start (behaviours, before
//   their first Update) -> Update / LateUpdate / FixedUpdate each frame -> OnDisable -> OnDestroy.
// Destroy() takes effect at the end of the frame.
// In a tree, an object is told before its children on the way up (Awake, OnEnable: a child may rely
// on its parent being live) and after them on the way down (OnDisable, OnDestroy: the parent outlives
// what hangs on it). Destroying an object disables its whole tree first, then destroys it:
//   parent.OnEnable, child.OnEnable ... child.OnDisable, parent.OnDisable, child.OnDestroy, parent.OnDestroy
// Within one object, components are told in the order they were added.
#include <memory>

#include "platform/core/Object.h"

namespace pw {

class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& o);
    ~Component() override = default;

    GameObject& gameObject() const { return *m_owner; }
    Transform& transform() const;

    /// Enabled flag; a disabled component gets no OnEnable, Update or LateUpdate.
    bool enabled() const { return m_enabled; }
    void SetEnabled(bool e);
    /// Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Scripts (behaviours) are the game's logic; colliders, bodies and renderers are not. Ghost
    /// copies strip scripts.
    virtual bool IsScript() const { return false; }

    /// Copy of this component for a template copy; implemented by ComponentOf / BehaviourOf.
    virtual std::unique_ptr<Component> Clone() const = 0;
    /// After a whole tree was copied: point references that targeted the original tree at the copy.
    virtual void RemapRefs(const CloneMap&) {}

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Lifecycle, called by the runtime.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    bool awoken() const { return m_awoken; }
    bool destroyPending() const { return m_destroyPending; }

private:
    friend class GameObject;
    friend class Engine;
    friend void Destroy(Component*);
    friend void DestroyImmediate(Component*);
    // Internal lifecycle transitions; they keep the flags right around the virtual calls.
    void DoAwake();
    void DoEnable();
    void DoDisable();
    void DoDestroy();
    virtual void OnBecameLive() {}  // behaviours register for updates here
    virtual void OnBecameIdle() {}  // and unregister here

    GameObject* m_owner = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_live = false;  // OnEnable ran and OnDisable has not
    bool m_destroyPending = false;
    bool m_destroyed = false;
};

/// Base for a non-script component type T: provides Clone through T's copy constructor.
template <class T, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
};

}  // namespace pw
