#pragma once
// Reference to a template: a prototype object (or one of its components) held by the template
// registry. Records and components keep templates through this handle, never as raw pointers: it
// reads as none if the registry replaces or drops the prototype. A Prefab only ever names a
// prototype, which is copied with Instantiate and never changed by game code.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace pw {

template <class T>
class Prefab {
public:
    Prefab() = default;
    Prefab(std::nullptr_t) {}
    Prefab(const T* prototype) : m_ref(const_cast<T*>(prototype)) {}

    /// The prototype, or null when none is set or it is gone.
    const T* get() const { return m_ref.get(); }
    const T* operator->() const { return get(); }
    const T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Prefab& o) const { return get() == o.get(); }

    /// The prototype's object (the template's root for a component), or null.
    const GameObject* object() const {
        const T* t = get();
        if (!t) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>)
            return t;
        else
            return &t->gameObject();
    }
    /// The template's name (its prototype object's name), or empty.
    std::string name() const {
        const GameObject* o = object();
        return o ? o->name() : std::string();
    }

private:
    Ref<T> m_ref;
};

}  // namespace pw
