/*
 * Resolves a hit to its object through `transform`, null when empty.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/core/GameObject.h"

namespace pw {

GameObject* RaycastHit::gameObject() const { return transform ? &transform->gameObject() : nullptr; }

}  // namespace pw
