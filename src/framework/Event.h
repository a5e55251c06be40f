#pragma once
// A multicast event: listeners are called in the order they were added. A listener is added under
// a key (usually the listening object, `this`); removing a key takes away its most recent
// registration, so an object that registers twice must remove twice.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace pw {

template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Appends `listener` under `key`. The same key may be added more than once.
    void Add(const void* key, Listener listener) {
        std::lock_guard lock(m_mutex);
        auto next = std::make_shared<std::vector<Entry>>(*m_entries);
        next->push_back({key, std::move(listener)});
        m_entries = std::move(next);
    }

    /// Removes the most recent registration under `key`; does nothing when there is none.
    void Remove(const void* key) {
        std::lock_guard lock(m_mutex);
        for (size_t i = m_entries->size(); i-- > 0;) {
            if ((*m_entries)[i].key != key) continue;
            auto next = std::make_shared<std::vector<Entry>>(*m_entries);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            m_entries = std::move(next);
            return;
        }
    }

    /// Calls every listener in registration order. The listeners are those registered when the call
    /// began: one that adds or removes listeners changes the next call, not this one.
    void Invoke(Args... args) const {
        std::shared_ptr<const std::vector<Entry>> entries;
        {
            std::lock_guard lock(m_mutex);
            entries = m_entries;
        }
        for (const Entry& e : *entries) e.listener(args...);
    }

    /// Number of registrations.
    size_t Count() const {
        std::lock_guard lock(m_mutex);
        return m_entries->size();
    }

private:
    struct Entry {
        const void* key;
        Listener listener;
    };

    // Registration takes the lock; Invoke walks an unchanging snapshot, so listeners may register
    // and unregister (from any thread) while a call is under way. The one lock inside an engine,
    // kept because listener registration (on the persisted values' change events) is promised safe
    // against concurrent registration; it costs a pointer copy per Invoke, and registration is rare.
    mutable std::mutex m_mutex;
    std::shared_ptr<const std::vector<Entry>> m_entries = std::make_shared<std::vector<Entry>>();
};

}  // namespace pw
