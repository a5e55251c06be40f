/*
 * Computes the world box afresh on each call, caching nothing.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/GameObject.h"

namespace pw {

OrientedBox BoxCollider::worldBox() const { return BoxIn(transform().localToWorldMatrix()); }

}  // namespace pw
