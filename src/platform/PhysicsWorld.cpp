/*
 * Gives the world default construction and destruction; a step does nothing.
 */
#include "platform/PhysicsWorld.h"

namespace pw {
PhysicsWorld::PhysicsWorld() = default;
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::Step(float) {}
}  // namespace pw
