#include "screens/GuideScreen.h"

#include "gameplay/BaseBoxGrid.h"
#include "gameplay/BasketController.h"
#include "gameplay/BasketManager.h"
#include "gameplay/BoxConroller.h"
#include "gameplay/FridgeConroller.h"
#include "gameplay/GamePlay.h"
#include "gameplay/LevelManager.h"
#include "gameplay/ObjectGridDataContainer.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/GameScreen.h"

namespace pw {

namespace {

// Without a controller this gives 0, which matches neither guided level, so no hint starts.
int PlayedLevel() { return GamePlay::Instance ? GamePlay::Instance->CurrentLevel() : 0; }

// What each hint asks for, as the caption reads it.
const char* CaptionOf(const std::string& hint, bool erasing) {
    if (hint == "OpenDoor") return "";  // the HUD's start hint already says it
    if (hint == "OpenBox") return "Tap a box to take it out";
    if (hint == "SelectBasket") return "Pick a basket of goods";
    // One hint name serves two steps, packing and taking back; the erasing argument tells them
    // apart.
    if (hint == "PlaceObject")
        return erasing ? "Touch a good to take it back" : "Touch the box to pack a good";
    if (hint == "ClickUndo") return "Made a mistake? Tap undo";
    if (hint == "ScrollBasketList") return "Drag the baskets to see more";
    return "";
}

// A screen pixel (top-left origin) in canvas units (bottom-left origin), when in front of the camera.
std::optional<glm::vec2> ToCanvas(const Vector3& world) {
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    const Vector3 p = cam->WorldToScreenPoint(world);
    // A point behind the camera would still yield screen coordinates, but meaningless ones, so it
    // counts as no target.
    if (p.z <= 0) return std::nullopt;
    const UiCanvas c = Canvas::Mapping();
    // With a scale of 2 and a canvas 960 high, pixel (200, 300) becomes (100, 960 - 150) = (100,
    // 810).
    return glm::vec2(p.x / c.scale, c.size.y - p.y / c.scale);
}

bool OnScreen(const glm::vec2& canvas) {
    const UiCanvas c = Canvas::Mapping();
    return canvas.x >= 0 && canvas.y >= 0 && canvas.x <= c.size.x && canvas.y <= c.size.y;
}

// Aims at the middle of the collider's bounds, as an object's pivot may lie at an edge or corner.
// The object's own collider is preferred to one in its children.
std::optional<Vector3> VolumeCentre(const GameObject* go) {
    if (!go) return std::nullopt;
    const Collider* c = go->GetComponent<Collider>();
    if (!c) c = go->GetComponentInChildren<Collider>();
    return c ? std::optional<Vector3>(c->bounds().center) : std::nullopt;
}

}  // namespace

bool GuideScreen::IsNoGuideLevel() const { return PlayedLevel() > 2; }

bool GuideScreen::IsHintVisible() const { return Ani && Ani->gameObject().activeSelf(); }
bool GuideScreen::IsFingerVisible() const { return UndoButtomFinger && UndoButtomFinger->activeSelf(); }

void GuideScreen::RemapRefs(const CloneMap& map) {
    map.Remap(Ani);
    map.Remap(UndoButtomFinger);
    map.Remap(HandAnchor);
    map.Remap(HandAnim);
    map.Remap(Caption);
}

// Leaves the flags and m_hint alone. The hand is not touched here either: it goes in the next
// LateUpdate, which finds the hint no longer visible.
void GuideScreen::HideAll() {
    if (Ani) Ani->gameObject().SetActive(false);
    if (UndoButtomFinger) UndoButtomFinger->SetActive(false);
}

void GuideScreen::OnStartGame() {
    HideAll();
    m_hasOpenDoor = m_hasOpenBox = m_hasSelectBasket = m_hasPlaceObject = false;
    m_hasClickUndo = m_hasErase = m_hasScrollBasketList = false;
    m_endEraseOnRelease = false;
    m_scrollLessonPending = false;
    m_hint.clear();
    const int level = PlayedLevel();
    if (level != 1 && level != 2) return;
    if (Ani) Ani->gameObject().SetActive(true);
    if (level == 1) {
        ShowOpenDoorGuide();
    } else {
        // The drag lesson waits for the first touch (the HUD's start hint says what to do first)
        // and is given only where the row runs past the screen.
        m_scrollLessonPending = true;
        if (Ani) Ani->gameObject().SetActive(false);
    }
}

void GuideScreen::OnGameFinish() { HideAll(); }

// Returns whether the action counted: only while playing, and only up to level 2. Flags may be set
// in any order, so a step the player does early is skipped when its turn comes.
bool GuideScreen::Record(bool& flag) {
    if (IsNoGuideLevel() || !GamePlay::Instance || !GamePlay::Instance->IsPlaying()) return false;
    flag = true;
    return true;
}

void GuideScreen::OnOpenDoor() {
    if (Record(m_hasOpenDoor)) OnLevel1Operate();
}
void GuideScreen::OnOpenBox() {
    if (Record(m_hasOpenBox)) OnLevel1Operate();
}
void GuideScreen::OnSelectBasket() {
    if (Record(m_hasSelectBasket)) OnLevel1Operate();
}
void GuideScreen::OnPlaceObject() {
    if (Record(m_hasPlaceObject)) OnLevel1Operate();
}
void GuideScreen::OnClickUndo() {
    if (Record(m_hasClickUndo)) OnLevel1Operate();
}
void GuideScreen::OnErase() {
    if (Record(m_hasErase)) OnLevel1Operate();
}
void GuideScreen::OnScrollBasketList() {
    if (Record(m_hasScrollBasketList)) HideAll();
}

void GuideScreen::OnLevel1Operate() {
    if (PlayedLevel() != 1) return;
    bool finger = false;
    if (!m_hasOpenDoor) {
        ShowOpenDoorGuide();
    } else if (!m_hasOpenBox) {
        ShowOpenBoxGuide();
    } else if (!m_hasSelectBasket) {
        ShowSelectBasketGuide();
    } else if (!m_hasPlaceObject) {  // NOLINT(bugprone-branch-clone): erasing shows this hint again
        ShowPlaceObjectGuide();
    } else if (!m_hasClickUndo) {
        ShowClickUndoGuide();
        finger = true;
    } else if (!m_hasErase) {
        ShowPlaceObjectGuide();  // the box hint again, now for erasing
    } else {
        // The lesson ends with one good taken back: erase mode ends with the touch that took it, so
        // the next touch on the box drops a good again.
        if (Ani) Ani->gameObject().SetActive(false);
        m_endEraseOnRelease = true;
    }
    ShowFinger(finger);
}

void GuideScreen::ShowFinger(bool show) {
    if (UndoButtomFinger && UndoButtomFinger->activeSelf() != show) UndoButtomFinger->SetActive(show);
}

void GuideScreen::SetTrigger(const char* trigger) {
    // Stored even when the hint is hidden, because the caption, the hand's motion and
    // TargetOnCanvas all work from this name. A new name needs a case in CaptionOf and
    // TargetOnCanvas, or it gets no words and no hand.
    m_hint = trigger;
    // Triggers set on a hidden hint wait there: the hint stays hidden (a drag of the basket row
    // hides it for the rest of the attempt).
    if (Ani && Ani->isActiveAndEnabled()) Ani->Play(trigger);
    if (Text* caption = Caption.get()) {
        const std::string text = CaptionOf(m_hint, m_hasClickUndo);
        caption->SetText(text);
        // The label sits on its panel; no words, no panel.
        if (Transform* panel = caption->transform().parent()) panel->gameObject().SetActive(!text.empty());
    }
    if (Animator* hand = HandAnim.get()) {
        const char* motion = m_hint == "ScrollBasketList" ? "Swipe" : "Tap";
        hand->SetDefaultState(motion);  // replayed whenever the hand shows again
        if (hand->isActiveAndEnabled()) hand->Play(motion);
    }
}

void GuideScreen::ShowOpenDoorGuide() { SetTrigger("OpenDoor"); }
void GuideScreen::ShowOpenBoxGuide() { SetTrigger("OpenBox"); }
void GuideScreen::ShowSelectBasketGuide() { SetTrigger("SelectBasket"); }
void GuideScreen::ShowPlaceObjectGuide() { SetTrigger("PlaceObject"); }
void GuideScreen::ShowScrollBasketListGuide() { SetTrigger("ScrollBasketList"); }
void GuideScreen::ShowClickUndoGuide() {
    SetTrigger("ClickUndo");
    ShowFinger(true);
}

std::optional<glm::vec2> GuideScreen::TargetOnCanvas() const {
    LevelManager* lm = LevelManager::Instance;
    if (!lm) return std::nullopt;
    if (m_hint == "OpenDoor") {
        // The door's upper half: the start hint of the HUD covers its middle.
        FridgeConroller* f = lm->fridgeController.get();
        const Collider* c = f ? f->gameObject().GetComponentInChildren<Collider>() : nullptr;
        if (!c) return std::nullopt;
        const Bounds b = c->bounds();
        return ToCanvas(b.center + Vector3(0, b.extents.y * 0.45f, 0));
    }
    if (m_hint == "OpenBox") {
        for (const auto& g : lm->baseboxGrids) {
            BoxConroller* box = g ? g->BoxConroller.get() : nullptr;
            if (!box || box->IsBoxActive) continue;
            if (auto c = VolumeCentre(&g->gameObject())) return ToCanvas(*c);
        }
        return std::nullopt;
    }
    if (m_hint == "SelectBasket" || m_hint == "ScrollBasketList") {
        // The leftmost basket in view, or the middle of the row in view for the drag.
        std::optional<glm::vec2> left, right;
        for (const auto& b : lm->BasketControllers) {
            if (!b) continue;
            auto p = ToCanvas(b->transform().position());
            if (!p || !OnScreen(*p)) continue;
            if (!left || p->x < left->x) left = p;
            if (!right || p->x > right->x) right = p;
        }
        if (!left || m_hint == "SelectBasket") return left;
        return (*left + *right) * 0.5f;
    }
    if (m_hint == "PlaceObject") {
        BoxConroller* box = lm->ActiveBox.get();
        BaseBoxGrid* g = box ? box->BoxGrid.get() : nullptr;
        if (!g || !box->IsReady) return std::nullopt;
        if (m_hasClickUndo) {  // erasing: a good that is in the box
            for (auto it = g->PlacedBasketObjects.rbegin(); it != g->PlacedBasketObjects.rend(); ++it)
                if (*it && (*it)->gameObject().activeInHierarchy())
                    if (auto c = VolumeCentre(&(*it)->gameObject())) return ToCanvas(*c);
            return std::nullopt;
        }
        if (g->grids.empty()) return std::nullopt;
        const int x = g->sizeX / 2, y = g->sizeY / 2;
        return ToCanvas(g->transform().TransformPoint(
            g->grids[size_t(x * g->sizeY + y) * size_t(g->sizeZ)].localGridPosition));
    }
    return std::nullopt;  // "ClickUndo": the finger over the undo button points
}

void GuideScreen::LateUpdate() {
    if (m_endEraseOnRelease && !(GamePlay::Instance && GamePlay::Instance->IsPressed())) {
        m_endEraseOnRelease = false;
        if (GameScreen* hud = GetComponentInParent<GameScreen>()) hud->CanceUndo();
    }
    if (m_scrollLessonPending) StartScrollLesson();
    m_handTarget.reset();
    if (IsHintVisible()) m_handTarget = TargetOnCanvas();
    if (RectTransform* hand = HandAnchor.get()) {
        hand->gameObject().SetActive(m_handTarget.has_value());
        if (m_handTarget) PlaceAt(*hand, *m_handTarget);
    }
    // The finger follows the undo button wherever the HUD's layout puts it.
    if (IsFingerVisible())
        if (GameScreen* hud = GetComponentInParent<GameScreen>())
            if (Button* undo = hud->BtnUndo.get())
                if (auto* finger = UndoButtomFinger->GetComponent<RectTransform>())
                    if (auto* rt = undo->GetComponent<RectTransform>())
                        PlaceAt(*finger, rt->CanvasRect().center());
}

void GuideScreen::StartScrollLesson() {
    GameScreen* hud = GetComponentInParent<GameScreen>();
    const BasketManager* row = BasketManager::Instance;
    GamePlay* gp = GamePlay::Instance;
    if (!hud || !row || !gp || !gp->IsGameState() || !gp->IsStageReady()) return;
    if (hud->IdleScreen && hud->IdleScreen->activeSelf()) return;  // one caption at a time
    m_scrollLessonPending = false;
    if (row->RowFitsScreen() || m_hasScrollBasketList) return;
    if (Ani) Ani->gameObject().SetActive(true);
    ShowScrollBasketListGuide();
}

void GuideScreen::PlaceAt(RectTransform& marker, glm::vec2 canvasPoint) {
    // The marker is anchored at its parent's bottom-left corner, which the HUD's safe area raises
    // above the banner: the point is taken from there.
    glm::vec2 origin(0);
    if (Transform* parent = marker.transform().parent())
        if (auto* rt = parent->gameObject().GetComponent<RectTransform>()) origin = rt->CanvasRect().min();
    marker.SetAnchoredPosition(canvasPoint - origin);
}

}  // namespace pw
