/*
 * Lists fields through IFieldList, and copies a component by cloning it, destroying the
 * destination's component of the same type and attaching the clone.
 */
#include "framework/ComponentUtil.h"

#include <typeinfo>

#include "platform/core/GameObject.h"

namespace pw::Utils {

std::vector<FieldInfo> ComponentUtil::GetAllFields(const Component& t) {
    std::vector<FieldInfo> fields;
    if (const auto* list = dynamic_cast<const IFieldList*>(&t)) list->ListFields(fields);
    return fields;
}

Component* ComponentUtil::CopyComponent(const Component& original, GameObject& destination) {
    Component* existing = nullptr;
    for (const auto& c : destination.components()) {
        const Component& have = *c;
        // Compares dynamic types, so a derived type does not match its base; a component already
        // due for destruction is passed over.
        if (typeid(have) == typeid(original) && !c->destroyPending()) {
            existing = c.get();
            break;
        }
    }
    // Must come before the destruction below, which would otherwise destroy the original itself.
    if (existing == &original) return existing;
    std::unique_ptr<Component> copy = original.Clone();
    if (existing) {
        // The name has to be read before `existing` is destroyed.
        copy->SetName(existing->name());
        DestroyImmediate(existing);
    }
    return destination.Attach(std::move(copy));
}

}  // namespace pw::Utils
