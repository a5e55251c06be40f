#pragma once
// The in-game HUD: level label, a vertical progress bar with a moving pointer and star marks, and
// the controls of a level in play: undo (erase mode), OK (close the open box), next level, reset,
// skip, skin shop, settings and back.
//
// Within a level: OnGameStart shows the start hint and hides the reset, OK, undo and next-level
// buttons and the progress group; the first touch-down (OnGameRunning) reveals reset and the bar;
// the first placed good (OnPlaceObject) reveals undo and OK; next level follows CanNextLevel. Erase
// mode is the level manager's flag; the HUD only mirrors it in the undo button's scale.
#include <array>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/ui/Sprite.h"

namespace pw {

class Animator;
class Button;
class GameObject;
class GuideScreen;
class Image;
class RectTransform;
class Text;

class GameScreen final : public BehaviourOf<GameScreen> {
public:
    Ref<Text> LevelText;            ///< "LEVEL " and the level number
    Ref<GameObject> IdleScreen;     ///< start hint, shown until the first touch of a level
    Ref<GameObject> StuckHint;      ///< "nothing else fits": finish or undo, once a star is reached
    Ref<Animator> BtnReset;         ///< reset button's animator; plays "Click" on a reset
    bool m_first = true;            ///< not read
    float m_startGuideTime = 0;     ///< not read
    Ref<GuideScreen> Guide;         ///< tutorial overlay that gameplay notifies; may be none
    Ref<Button> BtnOk;              ///< closes the open box
    Ref<Button> BtnUndo;            ///< toggles erase mode
    float UndoButtonScale = 1.5f;   ///< undo button's scale while erase mode is on
    float UndoButtonDura = 0.3f;    ///< seconds of the undo button's scale tween
    Ref<GameObject> UndoEraseLook;  ///< shown on the undo button while erase mode is on
    Ref<Image> UndoFace;            ///< the undo button's face, red while erase mode is on
    Color UndoFaceColor{1, 1, 1, 1}, UndoEraseColor{1, 1, 1, 1};  ///< its colours off and on
    Ref<Text> UndoChanceCount;                                    ///< emptied at level start
    Ref<Button> BtnNext;                                          ///< finishes the level early
    Ref<GameObject> ProgressObj;                                  ///< the progress bar group
    Ref<Image> ProgressBar;                                       ///< progress fill, 0 to 1
    std::array<Sprite, 2> StarSprites;                            ///< [0] empty star, [1] full star
    std::vector<Ref<Image>> StarImages;  ///< one per star threshold of GameConfig.StarsProgress
    Ref<RectTransform> Pointer;          ///< marker moving along the bar
    Ref<RectTransform> PointerStartPoint, PointerEndPoint;  ///< vertical positions of progress 0 and 1
    /// Home, settings, skins and the level label: hidden from the win or the failure until the next
    /// level (or the revive) starts, so no tap leaves a result half shown.
    std::vector<Ref<GameObject>> TopControls;

    void Awake() override;
    void RemapRefs(const CloneMap& map) override;

    // ---- called by other parts of the game ----
    /// The level label reads "LEVEL " and `lv`.
    void SetLevel(int lv);
    /// Moves the bar (tweened over 0.2 s when `smooth`), the pointer (progress clamped to 0..1) and
    /// the stars (a star is full from its threshold on) to progress `p`.
    void SetProgresss(float p, bool smooth);
    /// The HUD's state at the start of a level.
    void OnGameStart();
    /// Hides the start hint; shows the reset button and the progress group.
    void OnGameRunning();
    /// Shows the undo and OK buttons.
    void OnPlaceObject();
    /// Shows the next-level button when `b`, hides it otherwise.
    void CanNextLevel(bool b);
    /// Leaves erase mode when it is on (through OnClickUndo); otherwise nothing.
    void CanceUndo();
    /// Deactivates the HUD.
    void Hide();
    /// Hides the controls of a level in play (next, undo, OK, reset, skip) and the top controls once
    /// a result is under way; the next level's start and first touch bring them back.
    void HidePlayControls();
    /// Shows or hides the hint that nothing else fits and the level may be finished (or undone).
    void ShowStuckHint(bool shown);
    /// Shows or hides the top controls (home, settings, skins, level label).
    void ShowTopControls(bool shown);
    // Accepted without effect: this HUD shows no score, no reset notice and is never shown again.
    void SetScore(int) {}
    void PlayResetNotify() {}
    void Show() {}
    void ShowScoreTip() {}
    void OnGameFinished() {}
    void ShowSkinButton() {}
    void HideSkinButton(bool) {}
    void OnShowShop() {}
    void OnCloseShop() {}
    void StartCoundown() {}
    void HideStartGuide() {}
    void ResetControl() {}

    // ---- button handlers ----
    // Next, undo, OK and skip do nothing while a result is under way (like reset): a second tap
    // on NEXT would report the click twice, undo would toggle erase mode under the confetti.
    /// Toggles erase mode: the undo button grows to UndoButtonScale when entering (one
    /// PE_Click_Undo), back to 1 when leaving; the guide is told.
    void OnClickUndo();
    /// Closes the open box, then leaves erase mode.
    void OnClickOk();
    /// Wins the level with the progress reached.
    void OnClickNextLevel();
    void OnClickSkin();
    void OnClickSetting();
    void OnClickBack();
    /// Rewarded skip: an earned video moves the player to the next level at once.
    void OnClickSkip();
    /// Restarts the level (not while a result shows); from level 4 on, an interstitial where the
    /// ads allow one, without waiting for it.
    void OnClickReset();
    void OnClickStart() {}

    /// Whether star `i` is drawn full right now (what the player sees; false past the last star).
    bool StarShown(size_t i) const;

private:
    void ToggleEraseMode();
    // The undo button's erase look (tag, red face) on or off.
    void ShowUndoErasing(bool erasing);
    void ShowStar(size_t i, bool full);
    float PointerY(float p) const;
};

}  // namespace pw
