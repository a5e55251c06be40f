#pragma once
// Switches a placed good's touch volume: each time the object is enabled the old input volume is
// shown and the new one hidden.
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace pw {

class ObjectGridDataContainer;

class ColliderController : public BehaviourOf<ColliderController> {
public:
    Ref<GameObject> newInputCollider;
    Ref<GameObject> oldInputCollider;
    Ref<::pw::ObjectGridDataContainer> ObjectGridDataContainer;  ///< the good on the same object

    void RemapRefs(const CloneMap& map) override;
    void OnEnable() override;
};

}  // namespace pw
