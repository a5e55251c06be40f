#pragma once
// The settings of a 3-D explosion push, kept together so a component can expose them as one field.

namespace pw {

struct ExplosionForce {
    float explosionForce = 0;   ///< force at the centre, newtons
    float explosionRadius = 0;  ///< reach in world units (0: no fall-off)
    float upwardsModifier = 0;  ///< lowers the apparent centre by this much, so bodies are lifted
};

}  // namespace pw
