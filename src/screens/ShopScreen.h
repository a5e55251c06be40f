#pragma once
// The shop screen. Until it is built it shows a note and a close button.
#include "screens/UIScreen.h"

namespace pw {

class ShopScreen final : public BehaviourOf<ShopScreen, UIScreen> {
public:
    void OnEnable() override;
    /// Bound to the close button: the screen goes away.
    void OnClickClose();
};

}  // namespace pw
