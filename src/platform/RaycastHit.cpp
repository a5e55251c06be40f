/*
 * Finds the hit object through the transform, keeping no separate pointer.
 */
#include "platform/RaycastHit.h"

#include "platform/GameObject.h"

namespace pw {

GameObject* RaycastHit::gameObject() const { return transform ? &transform->gameObject() : nullptr; }

}  // namespace pw
