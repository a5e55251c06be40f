/*
 * Passes a cloned good's body reference through the clone map.
 */
#include "gameplay/BasketObject.h"

#include "platform/Rigidbody.h"

namespace pw {

void BasketObject::RemapRefs(const CloneMap& m) { m.Remap(rigidbody); }

}  // namespace pw
