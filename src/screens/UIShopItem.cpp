/*
 * Gives a shop cell its locked or unlocked look and forwards its clicks. Start paints the picture
 * and then picks the look from the skin manager's answer; SetUnlock can switch a locked cell over
 * later. The selection and random frames are toggled independently of the lock.
 */
#include "screens/UIShopItem.h"

#include "platform/core/GameObject.h"
#include "profile/Game.h"
#include "screens/ShopScreen.h"
#include "screens/SkinPicture.h"

namespace pw {

namespace {

void Show(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get()) g->SetActive(on);
}

}  // namespace

bool UIShopItem::IsUnlock() const { return Game::SkinManager().IsUnlock(Id()); }

void UIShopItem::Start() {
    // Painted even for a locked skin, because SetUnlock merely activates the picture and does not
    // paint it.
    if (SkinPicture* icon = Icon.get()) icon->Show(Id());
    if (IsUnlock()) {
        SetUnlock();
        return;
    }
    if (SkinPicture* icon = Icon.get()) icon->gameObject().SetActive(false);
    Show(LockPic, true);
}

void UIShopItem::SetUnlock() {
    if (SkinPicture* icon = Icon.get()) icon->gameObject().SetActive(true);
    Show(LockPic, false);
}

void UIShopItem::SetSelect(bool sel) { Show(SelectFrame, sel); }
void UIShopItem::SetRandomFrame(bool sel) { Show(RandomFrame, sel); }

void UIShopItem::OnClick() {
    // The shop is looked up at the click, so the cell stores no reference to it; with no
    // ShopScreen above, the click does nothing.
    if (ShopScreen* shop = gameObject().GetComponentInParent<ShopScreen>(true)) shop->OnClickSkinItem(this);
}

void UIShopItem::RemapRefs(const CloneMap& map) {
    map.Remap(Icon);
    map.Remap(LockPic);
    map.Remap(SelectFrame);
    map.Remap(RandomFrame);
}

}  // namespace pw
