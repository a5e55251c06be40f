/*
 * Builds the box from the current transform on each call, caching nothing.
 */
#include "platform/BoxCollider.h"

#include "platform/GameObject.h"

namespace pw {

OrientedBox BoxCollider::worldBox() const { return BoxIn(transform().localToWorldMatrix()); }

}  // namespace pw
