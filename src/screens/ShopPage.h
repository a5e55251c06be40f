#pragma once
// One page of the skin shop: its cells and its random-unlock controls.
#include <vector>

#include "platform/core/Behaviour.h"

namespace pw {

class UIShopItem;

class ShopPage final : public BehaviourOf<ShopPage> {
public:
    /// The page's active cells, in page order; filled as the page is built (an inactive page wakes
    /// late, so the list cannot wait for its creation step).
    std::vector<Ref<UIShopItem>> ShopItems;
    std::vector<Ref<GameObject>> Buttons;  ///< the page's random-unlock controls

    void RemapRefs(const CloneMap& map) override;
};

}  // namespace pw
