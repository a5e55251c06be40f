#pragma once
// The retry-or-pass screen the registry opens: passing shows the short level-complete banner and
// raises the level.
#include "screens/RetryOrPassScreen.h"

namespace pw {

class ReviveScreen final : public BehaviourOf<ReviveScreen, RetryOrPassScreen> {
protected:
    void Pass() override;
};

}  // namespace pw
