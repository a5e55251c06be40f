/*
 * Stores a plane as dot(normal, p) + distance = 0 and solves that equation for the point where a
 * ray meets it.
 */
#include "platform/math/Plane.h"

#include <cmath>

namespace pw {

Plane::Plane(const Vector3& inNormal, const Vector3& point)
    : normal(glm::normalize(inNormal)), distance(-glm::dot(normal, point)) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const Vector3 dir = glm::normalize(ray.direction);
    const float along = glm::dot(dir, normal);
    const float offset = -glm::dot(ray.origin, normal) - distance;
    if (std::abs(along) < 1e-6f) {
        enter = 0;
        return false;
    }
    // From height 3 straight down onto the ground: -3 / -1 = 3.
    enter = offset / along;
    return enter > 0;
}

}  // namespace pw
