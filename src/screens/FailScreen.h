#pragma once
// The fail screen. Until its revive offer is built it only offers to retry the level.
#include "platform/Object.h"
#include "screens/UISingletonScreen.h"

namespace pw {

class FailScreen final : public BehaviourOf<FailScreen, UISingletonScreen<FailScreen>> {
public:
    void Start() override;
    /// Bound to the retry button: rebuilds and restarts the level.
    void OnClickRetry();
};

}  // namespace pw
