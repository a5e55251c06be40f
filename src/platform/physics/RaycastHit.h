#pragma once
// One hit of a physics ray. The pointers are valid for the frame of the query (do not keep them;
// keep a Ref to the object instead).
#include "platform/math/Math.h"

namespace pw {

class Collider;
class Rigidbody;
class Transform;
class GameObject;

struct RaycastHit {
    Vector3 point{0, 0, 0};   ///< world point where the ray enters the collider
    Vector3 normal{0, 0, 0};  ///< world normal of the face entered
    float distance = 0;       ///< from the ray's origin, world units
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  ///< the body the collider belongs to, or null
    /// The hit object: the body's transform when the collider belongs to a body, else the collider's.
    Transform* transform = nullptr;

    /// The hit object (see `transform`), or null for an empty hit.
    GameObject* gameObject() const;
};

}  // namespace pw
