#pragma once
// A class's one live instance (the scene's pool, the running game, the ad facade), kept in the
// engine that is current on this thread instead of in the process: two engines side by side each
// see only their own. Declared as
//     static constexpr InstanceSlot<T> Instance{};
// it reads as the raw pointer it stands for: `T::Instance->X()`, `if (T::Instance)`,
// `T::Instance = this`, `T* t = T::Instance`. The slot object holds nothing; its per-type index
// picks the entry in the engine's table. Without a current engine it reads as none and ignores
// writes.
#include <cstdint>

namespace pw {

namespace slots {
/// A fresh index into every engine's tables, handed out once per type while the program starts.
/// Indices start at 1, so a slot read before its index is assigned reads as none.
uint32_t NextId();
/// Indices handed out so far (the size an engine gives its tables up front).
uint32_t Count();
/// The current engine's entry `id`, or null (no current engine, or never set).
void* Get(uint32_t id);
/// Sets the current engine's entry `id`; a caller bug without a current engine.
void Set(uint32_t id, void* p);
}  // namespace slots

/// The per-type index of T in the engine's tables.
template <class T>
struct SlotId {
    static inline const uint32_t value = slots::NextId();
};

template <class T>
class InstanceSlot {
public:
    constexpr InstanceSlot() = default;
    InstanceSlot(const InstanceSlot&) = delete;

    T* get() const { return static_cast<T*>(slots::Get(SlotId<T>::value)); }
    operator T*() const { return get(); }  // NOLINT(google-explicit-constructor): reads as the pointer
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    // Const because the slot itself never changes: the write goes to the current engine's table.
    const InstanceSlot& operator=(T* p) const {
        slots::Set(SlotId<T>::value, p);
        return *this;
    }
};

}  // namespace pw
