/*
 * Points a cloned page's cell and button references at the clone's own objects.
 */
#include "screens/ShopPage.h"

#include "platform/core/GameObject.h"
#include "screens/UIShopItem.h"

namespace pw {

void ShopPage::RemapRefs(const CloneMap& map) {
    for (auto& c : ShopItems) map.Remap(c);
    for (auto& b : Buttons) map.Remap(b);
}

}  // namespace pw
