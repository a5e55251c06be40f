#pragma once
// Removes its object a fixed time after it starts (effects that play once).
#include "platform/core/Behaviour.h"

namespace pw {

class AutoDestroy : public BehaviourOf<AutoDestroy> {
public:
    float delay = 0.3f;  ///< seconds of game time from start to destruction

    void Start() override;

private:
    Routine DestroyLater();
};

}  // namespace pw
