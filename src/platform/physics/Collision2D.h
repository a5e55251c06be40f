#pragma once
// What a 2-D collision reports: the other object and the points where the two touched.
#include <vector>

#include "platform/core/Object.h"
#include "platform/math/Math.h"

namespace pw {

class GameObject;

struct ContactPoint2D {
    Vector2 point{0, 0};   ///< world position of the contact
    Vector2 normal{0, 0};  ///< surface normal at the contact, pointing away from the other body
};

struct Collision2D {
    Ref<GameObject> gameObject;  ///< the other object
    std::vector<ContactPoint2D> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace pw
