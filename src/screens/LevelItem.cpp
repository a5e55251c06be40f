/*
 * Fills one entry of the level list by comparing its number with the level the user has reached,
 * and passes a click up to the hall screen.
 */
#include "screens/LevelItem.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "profile/Game.h"
#include "profile/User.h"
#include "screens/MainScreen.h"

namespace pw {

void LevelItem::RemapRefs(const CloneMap& map) {
    map.Remap(LevelText);
    map.Remap(UnlockStatus);
    map.Remap(NewStatus);
    map.Remap(LockStatus);
}

void LevelItem::Reset(int lv) {
    m_level = lv;
    const int reached = Game::User().LevelNum();
    if (Text* t = LevelText.get()) {
        t->SetText(std::to_string(lv));
        t->SetColor(reached < lv ? LevelTextColorLock : LevelTextColorUnlock);
    }
    // An entry can be reset to another level, so the old marker is cleared first.
    for (const Ref<GameObject>& m : {UnlockStatus, NewStatus, LockStatus})
        if (GameObject* go = m.get()) go->SetActive(false);
    // With level 5 reached, 4 shows UnlockStatus, 5 NewStatus and 6 LockStatus.
    const Ref<GameObject>& shown = lv < reached ? UnlockStatus : lv == reached ? NewStatus : LockStatus;
    if (GameObject* go = shown.get()) go->SetActive(true);
}

void LevelItem::OnClick() {
    if (MainScreen* hall = GetComponentInParent<MainScreen>()) hall->OnClickLevel(m_level);
}

}  // namespace pw
