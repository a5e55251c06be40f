/*
 * Looks up a skin's template by its id and answers which colour each fridge part wears, deriving
 * the seam from the door.
 */
#include "gameplay/SkinLook.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"

namespace pw {

const SkinLook* SkinLook::Find(int id) {
    if (!Engine::Exists()) return nullptr;
    const GameObject* proto = Engine::Get().templates().Find(kTemplatePrefix + std::to_string(id));
    return proto ? proto->GetComponent<SkinLook>() : nullptr;
}

Color SkinLook::ColorOf(SkinPart part) const {
    switch (part) {
        case SkinPart::Body:
            return Body;
        case SkinPart::Door:
            return Door;
        case SkinPart::Seam:
            // A door channel of 0.5 gives a seam of 0.39 red, 0.4 green or 0.42 blue.
            return SeamOf(Door);
        case SkinPart::Handle:
            return Handle;
    }
    return Body;
}

}  // namespace pw
