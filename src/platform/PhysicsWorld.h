#pragma once
// The physics world (Bullet). Engine-facing part; colliders, bodies and queries are added on top.
namespace pw {

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    /// One fixed step of `dt` seconds: syncs moved transforms in, simulates, writes bodies back.
    void Step(float dt);
};

}  // namespace pw
