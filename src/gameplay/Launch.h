#pragma once
// The boot scene's only component: after a short pause it loads the game scene and then removes
// itself. The game controller also removes it as soon as the first level is ready, whichever
// comes first.
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

namespace pw {

class Launch : public BehaviourOf<Launch> {
public:
    /// The live boot component, or none once it has closed.
    static constexpr InstanceSlot<Launch> Instance{};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Clears Instance and destroys the boot object.
    void Close();

private:
    Routine Boot();
};

}  // namespace pw
