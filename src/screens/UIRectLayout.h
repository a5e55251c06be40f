#pragma once
// Keeps a top bar clear of a notched screen: at creation, on a notched device, a rect whose maximum
// horizontal anchor is 1 has the vertical value of its maximum offset lowered by 44 units.
#include "platform/core/Behaviour.h"

namespace pw {

class UIRectLayout final : public BehaviourOf<UIRectLayout> {
public:
    static constexpr float kNotchOffset = 44;
    void Awake() override;
};

}  // namespace pw
