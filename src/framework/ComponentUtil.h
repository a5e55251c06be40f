#pragma once
// Copying components between objects, and the field list of a component type. Copies go through the
// component's own copy (Clone), which copies every field; there is no reflection to walk fields or
// properties one by one.
#include <vector>

#include "framework/IFieldList.h"

namespace pw {

class Component;
class GameObject;

namespace Utils {

class ComponentUtil {
public:
    /// The fields of `t`'s type and then of its bases, when the type lists them (IFieldList); empty
    /// for any other type, which C++ cannot inspect.
    static std::vector<FieldInfo> GetAllFields(const Component& t);

    /// Gives `destination` a copy of `original` of its exact type with every field copied, and
    /// returns it. A component of that type already there is replaced by the copy (references to it
    /// then read as none; the copy keeps its name); the copy is created like any added component
    /// (Awake, OnEnable on an active object). References inside the copy point where the original's
    /// do. Copying a component onto its own object returns it unchanged.
    static Component* CopyComponent(const Component& original, GameObject& destination);
    template <class T>
    static T* CopyComponent(const T& original, GameObject& destination) {
        return static_cast<T*>(CopyComponent(static_cast<const Component&>(original), destination));
    }
};

}  // namespace Utils
}  // namespace pw
