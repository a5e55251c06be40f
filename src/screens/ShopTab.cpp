#include "screens/ShopTab.h"

#include "platform/GameObject.h"
#include "screens/ShopScreen.h"

namespace pw {

void ShopTab::OnClick() {
    if (ShopScreen* shop = gameObject().GetComponentInParent<ShopScreen>(true)) shop->OnClickTab(Index);
}

}  // namespace pw
