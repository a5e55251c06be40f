#pragma once
// The shared shape of the persisted values (IntAttrValue, BoolAttrValue, StringAttrValue,
// IntListAttrValue): a value bound to one preference key with a default, kept in memory, written
// through to the store on every change, with an onChanged event.
//
// `Derived` supplies the storage form through two static functions (which may be private if it
// befriends this base):
//   static T Load(const std::string& name, const D& defaultValue);  // the entry, or the default
//   static void Store(const std::string& name, const T& value);     // writes the entry
#include <string>
#include <utility>

#include "framework/Event.h"

namespace pw {

template <typename Derived, typename T, typename D = T>
class AttrValue {
public:
    /// Keeps the key and the default; the store is not touched and the value stays empty until Init.
    AttrValue(std::string name, D defaultValue) : Name(std::move(name)), Default(std::move(defaultValue)) {}
    AttrValue(const AttrValue&) = delete;
    AttrValue& operator=(const AttrValue&) = delete;

    /// Reads the entry (the default when the key is absent) and assigns it through SetValue, so the
    /// key is in the store afterwards and the listeners have been told once. May be called again.
    void Init() { SetValue(Derived::Load(Name, Default)); }

    /// The value in memory; the store is not read.
    const T& Value() const { return m_value; }

    /// Keeps `value`, writes it to the store and tells every listener, even when it equals the old one.
    void SetValue(T value) {
        m_value = std::move(value);
        WriteThrough();
    }

    /// Tells every listener the current value; the store is not touched.
    void Refresh() { onChanged.Invoke(m_value); }

    /// Listeners receive the new value.
    Event<const T&> onChanged;
    /// The preference key.
    const std::string Name;
    /// Used by Init when the key is absent.
    const D Default;

protected:
    /// Writes the current value under Name, then notifies.
    void WriteThrough() {
        Derived::Store(Name, m_value);
        onChanged.Invoke(m_value);
    }

    T m_value{};
};

}  // namespace pw
