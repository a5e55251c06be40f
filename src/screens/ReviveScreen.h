#pragma once
// The revive offer. Until it is built it only records that it opened.
#include "screens/UIScreen.h"

namespace pw {

class ReviveScreen final : public BehaviourOf<ReviveScreen, UIScreen> {
public:
    void OnEnable() override;
};

}  // namespace pw
