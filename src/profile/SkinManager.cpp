/*
 * Tests membership before appending, so repeating Init or an unlock adds no second copy of a skin.
 */
#include "profile/SkinManager.h"

namespace pw {

void SkinManager::Init() {
    UnlockedSkin.Init();
    UnlockSkin(0);
}

bool SkinManager::IsUnlock(int skinId) const { return UnlockedSkin.Contains(skinId); }

void SkinManager::UnlockSkin(int skinId) {
    if (!IsUnlock(skinId)) UnlockedSkin.Add(skinId);
}

}  // namespace pw
