#pragma once
// A tab button of the skin shop: shows page `Index` of the ShopScreen among its ancestors.
#include "platform/Behaviour.h"

namespace pw {

class ShopTab final : public BehaviourOf<ShopTab> {
public:
    int Index = 0;
    /// Bound to the tab's button.
    void OnClick();
};

}  // namespace pw
