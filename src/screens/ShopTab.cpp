/*
 * Passes a click on the tab up to the shop screen and fades the tab while its page is not on show.
 */
#include "screens/ShopTab.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "screens/ShopScreen.h"

namespace pw {

void ShopTab::OnClick() {
    if (ShopScreen* shop = gameObject().GetComponentInParent<ShopScreen>(true)) shop->OnClickTab(Index);
}

void ShopTab::SetCurrent(bool current) {
    CanvasGroup* group = gameObject().GetComponent<CanvasGroup>();
    // A tab without a CanvasGroup gets one here on first use.
    if (!group) group = gameObject().AddComponent<CanvasGroup>();
    group->SetAlpha(current ? 1.0f : 0.55f);
}

}  // namespace pw
