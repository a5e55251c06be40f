#pragma once
// The skin reward popup. Until it is built it only records that it opened.
#include "screens/UIScreen.h"

namespace pw {

class SkinReward final : public BehaviourOf<SkinReward, UIScreen> {
public:
    void OnEnable() override;
};

}  // namespace pw
