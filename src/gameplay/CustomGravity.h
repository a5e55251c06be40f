#pragma once
// Gravity of its own for one body: the engine's gravity is switched off and every physics step
// pulls the body along world up by globalGravity x gravityScale.
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace pw {

class Rigidbody;

class CustomGravity : public BehaviourOf<CustomGravity> {
public:
    Ref<Rigidbody> rb;  ///< the body it drives
    float gravityScale = 1;
    float globalGravity = -9.81f;  ///< units/s² along world up (negative: down)

    void RemapRefs(const CloneMap& map) override;
    void Start() override;
    void FixedUpdate() override;
};

}  // namespace pw
