#pragma once
// The in-game HUD. Stand-in until the screens land: it records every call in the CallLog
// ("GameScreen.SetProgresss 0.5 true") and keeps only the behaviour the gameplay depends on:
// erase mode is toggled by OnClickUndo and left by CanceUndo, and the level-start state is noted.
#include "platform/Behaviour.h"
#include "platform/Object.h"

namespace pw {

class GuideScreen;

class GameScreen : public BehaviourOf<GameScreen> {
public:
    /// The tutorial overlay that gameplay components notify; may be none.
    Ref<GuideScreen> Guide;

    void RemapRefs(const CloneMap& map) override { map.Remap(Guide); }

    void Show();
    void Hide();
    void SetLevel(int lv);
    void SetScore(int score);
    /// Moves the progress bar to `p`; animated when `smooth`.
    void SetProgresss(float p, bool smooth);
    void OnGameStart();
    void OnGameRunning();
    void OnPlaceObject();
    void CanNextLevel(bool b);
    /// Leaves erase mode when it is on (through OnClickUndo); otherwise nothing.
    void CanceUndo();
    void PlayResetNotify();

    /// Toggles erase mode of the level manager and tells the guide.
    void OnClickUndo();
};

}  // namespace pw
