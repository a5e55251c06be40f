#pragma once
// Base of everything that lives in the scene (game objects and components), and `Ref<T>`: the weak,
// generation-checked handle that code keeps instead of a raw pointer. A Ref reads as none once its
// target has been destroyed (at the end of the frame in which Destroy was called), and in any engine
// but the one its target was made in (HandleTable).
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/core/CallerCheck.h"

namespace pw {

class HandleTable;

class Object {
public:
    Object();
    /// A copy is a new object with its own handle (used when templates are instantiated).
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& name() const { return m_name; }
    void SetName(std::string n) { m_name = std::move(n); }

    /// The handle: the engine the object was made in, and its entry in that engine's table (the id
    /// the console reports). All 0 for an object made with no engine current: no Ref names it.
    uint32_t handleEngine() const { return m_engine; }
    uint32_t handleIndex() const { return m_index; }
    uint32_t handleGeneration() const { return m_generation; }

    /// Resolves a handle in the engine current on this thread; null when the object it named is gone,
    /// or was made in another engine.
    static Object* Resolve(uint32_t engine, uint32_t index, uint32_t generation);

protected:
    std::string m_name;

private:
    friend class HandleTable;
    void Enter();

    HandleTable* m_table = nullptr;  // the table holding the entry; null once its engine is gone
    uint32_t m_engine = 0;
    uint32_t m_index = 0;
    uint32_t m_generation = 0;
};

/// Weak handle to an Object of type T. Copyable, comparable, cheap; reads as none after the target
/// is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {
        if (p) {
            const auto* o = static_cast<const Object*>(p);
            m_engine = o->handleEngine();
            m_index = o->handleIndex();
            m_generation = o->handleGeneration();
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    T* get() const {
        if (m_generation == 0) return nullptr;
        return static_cast<T*>(Object::Resolve(m_engine, m_index, m_generation));
    }
    /// Dereferencing a none handle is a caller bug (check the Ref first): in release, null.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { m_engine = m_index = m_generation = 0; }

    /// True when this names some object, alive or not.
    bool assigned() const { return m_generation != 0; }

private:
    T* Checked() const {
        T* p = get();
        CallerCheck(p != nullptr, "Ref: dereferenced a handle that names no live object");
        return p;
    }

    uint32_t m_engine = 0;
    uint32_t m_index = 0;
    uint32_t m_generation = 0;
};

/// While a template is copied: maps every object of the original tree to its copy, so that
/// references inside the copy that pointed inside the original can be moved to the copy.
class CloneMap {
public:
    void Add(const Object* original, Object* copy) { m_map[original] = copy; }
    Object* Find(const Object* original) const {
        auto it = m_map.find(original);
        return it == m_map.end() ? nullptr : it->second;
    }
    /// Points `ref` at the copy of its target when the target was part of the copied tree.
    template <class T>
    void Remap(Ref<T>& ref) const {
        if (T* t = ref.get())
            if (Object* c = Find(t)) ref = Ref<T>(static_cast<T*>(c));
    }
    template <class T>
    void Remap(T*& ptr) const {
        if (ptr)
            if (Object* c = Find(ptr)) ptr = static_cast<T*>(c);
    }

private:
    std::unordered_map<const Object*, Object*> m_map;
};

}  // namespace pw
