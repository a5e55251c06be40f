#pragma once
// The hall screen shown before play and when the player backs out of a level: a play button and,
// optionally, a list of level entries (LevelItem) that start a reached level.
#include "platform/core/Behaviour.h"

namespace pw {

class MainScreen final : public BehaviourOf<MainScreen> {
public:
    bool NeedClickToStart = false;  ///< cleared by the playing layout; not read

    /// Opens the settings screen.
    void ClickSetting();
    /// Starts level `lv` when the player has reached it; otherwise nothing.
    void OnClickLevel(int lv);
    /// The play button: starts the level the player has reached.
    void OnClickPlay();
    // Accepted without effect.
    void RefreshLevelList() {}
    void ShowLockLevelToast() {}
    void ToastEnd() {}
};

}  // namespace pw
