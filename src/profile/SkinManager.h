#pragma once
// The unlocked skins, in the order they were unlocked; skin 0 (the default skin) is always among them.
#include "framework/IntListAttrValue.h"

namespace pw {

class SkinManager {
public:
    /// Reads the list; appends 0 (and saves) when it is missing.
    void Init();
    /// True when `skinId` is unlocked.
    bool IsUnlock(int skinId) const;
    /// Appends `skinId` and saves, unless it is already unlocked (then nothing happens, no event).
    void UnlockSkin(int skinId);

    /// Identifiers of the unlocked skins, stored under "UnlockedSkin" as e.g. "0|3|7".
    IntListAttrValue UnlockedSkin{"UnlockedSkin", ""};
};

}  // namespace pw
