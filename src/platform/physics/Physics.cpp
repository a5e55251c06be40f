/*
 * Forwards each call to the current engine's physics world, keeping no state of its own.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace pw {

// The direction may have any length; a zero one returns 0.
int Physics::RaycastNonAlloc(const Ray& ray, RaycastHit* buffer, int capacity, float maxDistance) {
    return Engine::Get().physics().RaycastNonAlloc(ray, buffer, capacity, maxDistance);
}

// On a miss `hit` keeps its old contents.
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    return Engine::Get().physics().Raycast(ray, hit, maxDistance);
}

void Physics::SyncTransforms() { Engine::Get().physics().SyncTransforms(); }

Vector3 Physics::gravity() { return Engine::Get().physics().gravity(); }

void Physics::SetGravity(const Vector3& g) { Engine::Get().physics().SetGravity(g); }

}  // namespace pw
