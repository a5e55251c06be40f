#pragma once
// The tutorial overlay of the first two levels, part of the HUD. Gameplay components report each
// player action (GameScreen::Guide); the guide sets the hint animation of the first step still
// missing. Level 1 teaches, in order: open the door, open a box, pick a basket, place a good, press
// undo, erase a good; level 2 shows how to drag the basket row until the player does. Any other
// level shows nothing, and a report outside levels 1-2 or while a result shows changes nothing.
//
// Look: `Ani`'s object is the hint (its states fade the hint in, one per trigger) with a caption and
// a pointing hand that follows the real target on screen each frame (the door, a closed box, a
// basket in view, the open box or a placed good, the basket row), projected through the main
// camera; UndoButtomFinger points at the HUD's undo button.
#include <optional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "screens/UISingletonScreen.h"

namespace pw {

class Animator;
class GameObject;
class RectTransform;
class Text;

class GuideScreen final : public BehaviourOf<GuideScreen, UISingletonScreen<GuideScreen>> {
public:
    /// The hint animation: triggers "OpenDoor", "OpenBox", "SelectBasket", "PlaceObject",
    /// "ClickUndo", "ScrollBasketList". Hiding its object hides the guide.
    Ref<Animator> Ani;
    Ref<GameObject> UndoButtomFinger;  ///< pointing finger over the undo button
    bool m_hasOpenDoor = false;
    bool m_hasOpenBox = false;
    bool m_hasSelectBasket = false;
    bool m_hasPlaceObject = false;
    bool m_hasClickUndo = false;
    bool m_hasErase = false;
    bool m_hasScrollBasketList = false;

    // The look of the hint (set by the template).
    Ref<RectTransform> HandAnchor;  ///< moved onto the target each frame
    Ref<Animator> HandAnim;         ///< the hand's motion: "Tap" or "Swipe"
    Ref<Text> Caption;              ///< what the hint asks for

    /// True when the level in play is beyond the two tutorial levels.
    bool IsNoGuideLevel() const;

    void OnStartGame();
    void OnGameFinish();
    void OnOpenDoor();
    void OnOpenBox();
    void OnSelectBasket();
    void OnPlaceObject();
    void OnClickUndo();
    void OnErase();
    void OnScrollBasketList();
    /// Sets the hint of the first level-1 step still missing (level 1 only).
    void OnLevel1Operate();

    void ShowOpenDoorGuide();
    void ShowOpenBoxGuide();
    void ShowSelectBasketGuide();
    void ShowPlaceObjectGuide();
    void ShowClickUndoGuide();
    void ShowScrollBasketListGuide();

    /// The last trigger set ("" before the first), whether the hint shows, and where the hand points
    /// (canvas units, bottom-left origin) when it does: for the console and tests.
    const std::string& CurrentHint() const { return m_hint; }
    bool IsHintVisible() const;
    bool IsFingerVisible() const;
    std::optional<glm::vec2> HandTarget() const { return m_handTarget; }

    void LateUpdate() override;
    void RemapRefs(const CloneMap& map) override;

private:
    bool Record(bool& flag);
    void SetTrigger(const char* trigger);
    void ShowFinger(bool show);
    void HideAll();
    std::optional<glm::vec2> TargetOnCanvas() const;
    static void PlaceAt(RectTransform& marker, glm::vec2 canvasPoint);
    void StartScrollLesson();

    std::string m_hint;
    std::optional<glm::vec2> m_handTarget;
    bool m_scrollLessonPending = false;  // level 2: the drag lesson, once the first touch was made
    bool m_endEraseOnRelease = false;    // the lesson's erase is done: leave erase mode once the finger lifts
};

}  // namespace pw
