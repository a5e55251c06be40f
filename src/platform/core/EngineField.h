#pragma once
// A class-level value kept by the engine current on this thread: one member of a state struct S that
// the engine owns (Engine::Own<S>), declared as
//     static constexpr EngineField<&S::member> Name{};
// so that `X::Name` reads and writes as the static variable it stands for (`if (X::Name)`,
// `X::Name = v`, `f(X::Name)`), while two engines side by side each hold their own value and a new
// engine starts from S's defaults.
#include <type_traits>
#include <utility>

#include "platform/core/Engine.h"

namespace pw {

template <auto Member>
class EngineField;

template <class S, class T, T S::*Member>
class EngineField<Member> {
public:
    constexpr EngineField() = default;
    EngineField(const EngineField&) = delete;

    T& get() const { return Engine::Get().Own<S>().*Member; }
    operator T&() const { return get(); }  // NOLINT(google-explicit-constructor): reads as the variable
    /// The value's members; for an optional or pointer-like value, those of what it holds.
    auto operator->() const {
        if constexpr (requires(T & t) { t.operator->(); })
            return get().operator->();
        else
            return &get();
    }
    /// For an optional or pointer-like value: whether it holds one, and what it holds.
    explicit operator bool() const
        requires(!std::is_arithmetic_v<T> && std::is_constructible_v<bool, const T&>) {
        return static_cast<bool>(get());
    }
    decltype(auto) operator*() const requires requires(T& t) { *t; }
    { return *get(); }
    // Const because the field itself never changes: the write goes to the current engine's value.
    template <class U>
    const EngineField& operator=(U&& value) const {
        get() = std::forward<U>(value);
        return *this;
    }
};

}  // namespace pw
