#pragma once
// A UI callback list (a button's onClick, an animator's end). Two kinds of listener:
//  - bound: a method of a component or object, kept as a handle. When a template is copied the
//    binding moves to the copy of its target (as the editor's persistent listeners do), and a call
//    to a destroyed target is skipped. Screen templates wire their controls this way.
//  - free: any callable added by code. Not copied with a template: it belongs to the code that
//    added it, and its captures would point into the original.
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace pw {

template <class... Args>
class UIEvent {
public:
    using Fn = std::function<void(Args...)>;

    UIEvent() = default;
    UIEvent(const UIEvent& o) : m_bound(o.m_bound) {}
    UIEvent& operator=(const UIEvent& o) {
        m_bound = o.m_bound;
        m_free.clear();
        return *this;
    }

    /// Binds `target`'s `method`. `T` must derive from Object (a component or a game object).
    template <class T>
    void AddListener(T* target, void (T::*method)(Args...)) {
        m_bound.push_back(
            {Ref<Object>(target), [method](Object* o, Args... a) { (static_cast<T*>(o)->*method)(a...); }});
    }
    /// Adds a free listener; the id removes it.
    int AddListener(Fn fn) {
        m_free.push_back({++m_nextId, std::move(fn)});
        return m_nextId;
    }
    void RemoveListener(int id) {
        std::erase_if(m_free, [id](const FreeListener& l) { return l.id == id; });
    }
    /// Removes the free listeners (bound ones are part of the template, as in the editor).
    void RemoveAllListeners() { m_free.clear(); }
    size_t boundCount() const { return m_bound.size(); }
    size_t listenerCount() const { return m_bound.size() + m_free.size(); }

    /// Calls the bound listeners, then the free ones, in the order they were added. Listeners added
    /// during the call wait for the next one.
    void Invoke(Args... args) const {
        const auto bound = m_bound;
        const auto free = m_free;
        for (const BoundListener& l : bound)
            if (Object* o = l.target.get()) l.call(o, args...);
        for (const FreeListener& l : free) l.fn(args...);
    }

    /// After a template copy: moves bindings whose target was copied to the copy.
    void Remap(const CloneMap& map) {
        for (BoundListener& l : m_bound) map.Remap(l.target);
    }

private:
    struct BoundListener {
        Ref<Object> target;
        std::function<void(Object*, Args...)> call;
    };
    struct FreeListener {
        int id;
        Fn fn;
    };
    std::vector<BoundListener> m_bound;
    std::vector<FreeListener> m_free;
    int m_nextId = 0;
};

}  // namespace pw
