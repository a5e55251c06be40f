#pragma once
// The second leaf of a two-door fridge: hinged on the other side, it turns with the fridge door
// (the leaf that carries FridgeConroller) by the same angle the other way, so both leaves open and
// close together. Two half-width leaves swing half as far out as one wide door, behind the basket
// row instead of across it.
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace pw {

class DoorLeaf final : public BehaviourOf<DoorLeaf> {
public:
    /// The door this leaf mirrors (its local rotation about y, turned the other way).
    Ref<Transform> Door;

    void RemapRefs(const CloneMap& map) override;
    void LateUpdate() override;
};

}  // namespace pw
