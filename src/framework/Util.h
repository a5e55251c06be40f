#pragma once
// Contact helper of the 2-D effects.
#include "platform/physics/Collision2D.h"

namespace pw {

class Util {
public:
    /// The point of the collision's first contact, or `defaultPos` when it has none.
    static Vector2 GetContactPoint(const Collision2D& collision2D, Vector2 defaultPos) {
        return collision2D.contacts.empty() ? defaultPos : collision2D.contacts.front().point;
    }
};

}  // namespace pw
