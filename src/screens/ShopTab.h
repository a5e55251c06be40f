#pragma once
// A tab button of the skin shop: shows page `Index` of the ShopScreen among its ancestors; the tab of
// the page on show stands out, the others are faded.
#include "platform/core/Behaviour.h"

namespace pw {

class ShopTab final : public BehaviourOf<ShopTab> {
public:
    int Index = 0;
    /// Bound to the tab's button.
    void OnClick();
    /// Marks the tab as the one of the page on show, or not.
    void SetCurrent(bool current);
};

}  // namespace pw
