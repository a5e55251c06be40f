#pragma once
// The short level-complete banner shown when a revive is declined. Until it is built it only
// records that it opened.
#include "screens/UIScreen.h"

namespace pw {

class CompleteScreen final : public BehaviourOf<CompleteScreen, UIScreen> {
public:
    void OnEnable() override;
};

}  // namespace pw
