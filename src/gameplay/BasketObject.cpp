/*
 * Passes the good's body reference through the clone map.
 */
#include "gameplay/BasketObject.h"

#include "platform/physics/Rigidbody.h"

namespace pw {

void BasketObject::RemapRefs(const CloneMap& m) { m.Remap(rigidbody); }

}  // namespace pw
