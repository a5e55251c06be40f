/*
 * Lets a console drive and inspect the running game: target texts such as "box:0" become screen
 * pixels, button names become presses through the input queue, and the scene's condition becomes
 * one JSON object. The constructor fills two tables, targets and state sections, which Point() and
 * State() then walk; a feature extends either table by adding a row. Aims and sections look up the
 * current level, camera and screens anew on each call, so their results hold only for the moment
 * they are made. Failures come back as texts in a Result or Status, while state sections write
 * default values when the level or screen they read is absent.
 */
#include "app/GameConsoleHost.h"

#include <cassert>
#include <charconv>
#include <memory>

#include "app/UiQuery.h"
#include "gameplay/BaseBoxGrid.h"
#include "gameplay/BasketController.h"
#include "gameplay/BasketManager.h"
#include "gameplay/BasketObject.h"
#include "gameplay/BoxConroller.h"
#include "gameplay/FridgeConroller.h"
#include "gameplay/GamePlay.h"
#include "gameplay/LevelManager.h"
#include "gameplay/ObjectGridDataContainer.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/sdk/AnalyticsQueue.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "profile/Game.h"
#include "profile/User.h"
#include "screens/GameScreen.h"
#include "screens/UIManager.h"
#include "screens/UIScreen.h"

namespace pw {
namespace {

using Json = nlohmann::ordered_json;

// The loop runs one step past the last character so that the final part is pushed too. Empty parts
// are kept: "a::b" gives three parts and an empty text gives one empty part, so the result always
// has a front(), which Point() relies on.
std::vector<std::string> SplitColon(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || s[i] == ':') {
            out.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    return out;
}

// Accepts only a whole, non-negative decimal number: "7" passes, while "", "7x", "-1" and a value
// too large for int fail. `out` may already have been written when this returns false ("7x" leaves
// 7), so callers test the result before they use it.
bool ToIndex(const std::string& text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

// Coordinates and sizes are written as a three-element array, x first.
Json Vec(const glm::ivec3& v) { return Json::array({v.x, v.y, v.z}); }

template <class T>
Json IndexOrNull(const std::vector<Ref<T>>& list, const T* item) {
    // Tested before the search, because a null item would otherwise match the first empty slot of
    // the list and give an index.
    if (!item) return nullptr;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == item) return static_cast<int>(i);
    return nullptr;
}

using Aim = Result<Vector2>;

// Screen pixel of a world point, when it lies in front of the camera.
Aim Project(const Vector3& world) {
    Camera* cam = Camera::main();
    if (!cam) return Aim::Fail("no camera");
    const Vector3 p = cam->WorldToScreenPoint(world);
    // A point behind the camera can still give plausible x and y values, so depth is tested before
    // the screen bounds.
    if (p.z <= 0) return Aim::Fail("the target is behind the camera");
    const glm::ivec2 screen = Engine::Get().input().screenSize();
    // The upper bounds are exclusive: on a screen 1080 wide, x = 1079.5 passes and x = 1080 does
    // not.
    if (p.x < 0 || p.y < 0 || p.x >= screen.x || p.y >= screen.y)
        return Aim::Fail("the target is off the screen");
    return Vector2(p.x, p.y);
}

// True when a touch at `px` would not land on a button. The search goes up through the parents, so
// a label or icon inside a button counts as that button; other UI elements do not block. Without
// an event system, or with nothing under the pixel, the answer is true.
bool TopIsTouchSurface(const Vector2& px) {
    EventSystem* es = EventSystem::current();
    if (!es) return true;
    GameObject* top = es->RaycastTop(px);
    return !top || !top->GetComponentInParent<Button>();
}

// How well a pixel aims at `go`: 2 when its ray meets `go` before any other volume, 1 when no other box
// lies in front of it (the touch reaches every volume on the ray unless a nearer one swallows it, and
// only boxes swallow once the door is open), 0 when it misses or another box is in front. A placed good
// is picked as the nearest good on the ray, so the box it lies in does not hide it.
int AimQuality(const Camera& cam, const Vector2& px, const GameObject& go) {
    // The loop below reads the hits as ordered from near to far; index 0 stands for the nearest
    // volume. At most kMaxTouchHits volumes are considered.
    RaycastHit hits[GamePlay::kMaxTouchHits];
    const int n = Physics::RaycastNonAlloc(cam.ScreenPointToRay(px), hits, GamePlay::kMaxTouchHits);
    const bool isGood = go.GetComponent<ObjectGridDataContainer>() != nullptr;
    // The box a placed good lies in, which must not count as an obstacle; null for other targets,
    // so that any box in front of them blocks.
    const BoxConroller* home = isGood ? go.GetComponentInParent<BoxConroller>(true) : nullptr;
    for (int i = 0; i < n; ++i) {
        const GameObject* hitObj = hits[i].collider ? &hits[i].collider->gameObject() : nullptr;
        if (!hitObj) continue;
        // Tested before the box check below, or a target box would be taken for its own obstacle.
        // A good scores 2 even behind other hits, because earlier rounds have already returned 0
        // for another good or a foreign box. So home box then good gives 2, another good then this
        // one gives 0, and a volume of no box followed by the target box gives 1.
        if (hitObj->transform().IsChildOf(&go.transform())) return i == 0 || isGood ? 2 : 1;
        if (isGood && hitObj->GetComponentInParent<ObjectGridDataContainer>()) return 0;
        const BoxConroller* box = hitObj->GetComponentInParent<BoxConroller>(true);
        if (box && box != home) return 0;
    }
    return 0;
}

// A pixel aiming at the volume of `go`: the best of a grid of points over its bounds, the centre
// first (boxes inside the fridge hide each other in part), and never one a button covers.
Aim AimAtVolume(const GameObject* go, const std::string& what) {
    const Collider* c = go ? go->GetComponent<Collider>() : nullptr;
    // The object's own collider is preferred; one further down the hierarchy is used only when it
    // has none.
    if (!c && go) c = go->GetComponentInChildren<Collider>();
    if (!c) return Aim::Fail(what + " has no volume");
    Camera* cam = Camera::main();
    if (!cam) return Aim::Fail("no camera");
    const Bounds b = c->bounds();
    // Fractions of the bounds along each axis, 5 x 5 x 5 = 125 points at most. On an axis from 0
    // to 2, they fall at 1.0, 0.6, 1.4, 0.3 and 1.7. None lies on the border, where a ray could
    // easily miss.
    static constexpr float kSteps[] = {0.5f, 0.3f, 0.7f, 0.15f, 0.85f};
    std::optional<Vector2> fallback;
    for (float fy : kSteps)
        for (float fx : kSteps)
            for (float fz : kSteps) {
                Aim px = Project(b.min() + b.size() * Vector3(fx, fy, fz));
                // A point that is off the screen or under a button only rules out itself; the
                // other points are still tried.
                if (!px || !TopIsTouchSurface(*px)) continue;
                const int q = AimQuality(*cam, *px, *go);
                if (q == 2) return px;
                // The first pixel of quality 1 is kept while the search goes on for a 2, and is
                // returned only when no point reaches it.
                if (q == 1 && !fallback) fallback = *px;
            }
    if (fallback) return *fallback;
    return Aim::Fail(what + " is off the screen or hidden behind other volumes or buttons");
}

// ---- targets ---------------------------------------------------------------------------------------

using Args = std::vector<std::string>;

// Shared guard of the aims that need a level, so that each reports the same text when none is
// loaded.
Result<LevelManager*> NeedLevel() {
    if (!LevelManager::Instance) return Result<LevelManager*>::Fail("no level is loaded");
    return LevelManager::Instance.get();
}

// Box `index` of the loaded level.
Result<BaseBoxGrid*> BoxAt(const std::string& index) {
    const Result<LevelManager*> lm = NeedLevel();
    if (!lm) return Result<BaseBoxGrid*>::Fail(lm.error);
    const auto& grids = (*lm)->baseboxGrids;
    int i = 0;
    // The parse comes first, so `i` is compared only once it holds a checked number. With three
    // boxes "0" to "2" are valid; an empty slot fails just like an index past the end.
    if (!ToIndex(index, i) || i >= static_cast<int>(grids.size()) || !grids[i])
        return Result<BaseBoxGrid*>::Fail("no box " + index + " (the level has " +
                                          std::to_string(grids.size()) + ")");
    return grids[i].get();
}

Aim AimDoor(const Args&) {
    const Result<LevelManager*> lm = NeedLevel();
    if (!lm) return Aim::Fail(lm.error);
    FridgeConroller* f = (*lm)->fridgeController.get();
    if (!f) return Aim::Fail("the level has no fridge door");
    return AimAtVolume(&f->gameObject(), "the door");
}

// Reading a[0] needs no size check here or in the other aims: Point() calls an aim only with
// exactly the number of arguments its row declares.
Aim AimBox(const Args& a) {
    const Result<BaseBoxGrid*> g = BoxAt(a[0]);
    if (!g) return Aim::Fail(g.error);
    return AimAtVolume(&(*g)->gameObject(), "box " + a[0]);
}

Aim AimBasket(const Args& a) {
    const Result<LevelManager*> lm = NeedLevel();
    if (!lm) return Aim::Fail(lm.error);
    const auto& baskets = (*lm)->BasketControllers;
    int i = 0;
    if (!ToIndex(a[0], i) || i >= static_cast<int>(baskets.size()) || !baskets[i])
        return Aim::Fail("no basket " + a[0] + " (the level has " + std::to_string(baskets.size()) + ")");
    // Aims at the basket's own position. Unlike AimAtVolume this casts no ray and does not look
    // for buttons; it only requires the point to be on the screen.
    return Project(baskets[i]->transform().position());
}

Aim AimCell(const Args& a) {
    const Result<BaseBoxGrid*> box = BoxAt(a[0]);
    if (!box) return Aim::Fail(box.error);
    const BaseBoxGrid* g = *box;
    int x = 0, y = 0;
    // A column is addressed by x and y alone, and its cell at z = 0 stands for it, both in this
    // range check and in the aim.
    if (!ToIndex(a[1], x) || !ToIndex(a[2], y) || !g->Contains(x, y, 0))
        return Aim::Fail("no column " + a[1] + ":" + a[2] + " in box " + a[0] + " (size " +
                         std::to_string(g->sizeX) + "x" + std::to_string(g->sizeY) + ")");
    const GridClass& cell = g->Cell(x, y, 0);
    // Cell positions are stored in the box's local space, so they go through the box's transform
    // before projection.
    return Project(g->transform().TransformPoint(cell.localGridPosition));
}

// The id is the handle index that PlacedGoods() writes as "id", so a value read from the state can
// be used as a target. Goods that are inactive are passed over, as they are there. A text that is
// no number ends in the same failure as an unknown id.
Aim AimGood(const Args& a) {
    const Result<LevelManager*> lm = NeedLevel();
    if (!lm) return Aim::Fail(lm.error);
    int id = 0;
    if (ToIndex(a[0], id))
        for (auto& gr : (*lm)->baseboxGrids)
            if (gr)
                for (auto& placed : gr->PlacedBasketObjects)
                    if (placed && static_cast<int>(placed->handleIndex()) == id &&
                        placed->gameObject().activeInHierarchy())
                        return AimAtVolume(&placed->gameObject(), "good " + a[0]);
    return Aim::Fail("no placed good with id " + a[0]);
}

Aim AimBackground(const Args&) {
    Camera* cam = Camera::main();
    if (!cam) return Aim::Fail("no camera");
    const glm::ivec2 screen = Engine::Get().input().screenSize();
    // Scan from the sides inwards at mid height and below; the first pixel whose ray meets no
    // volume and that no button covers.
    for (int row = 1; row < 16; ++row)
        for (int col = 0; col < 9; ++col) {
            // Even columns count from the left edge and odd ones from the right: col 0 gives 0.02
            // of the width, col 1 gives 0.98, col 2 gives 0.07, and col 8, the last, gives 0.22.
            // The heights run from about 0.34 to 0.91 of the screen.
            const int pair = col / 2;  // columns in pairs, from the edges inwards
            const float fx = col % 2 == 0 ? 0.02f + 0.05f * pair : 0.98f - 0.05f * pair;
            const Vector2 px(fx * screen.x, screen.y * (0.3f + 0.65f * row / 16.0f));
            RaycastHit hit;
            if (!Physics::Raycast(cam->ScreenPointToRay(px), hit) && TopIsTouchSurface(px)) return px;
        }
    return Aim::Fail("every probed pixel hits a volume or a button");
}

// ---- the state object, in sections --------------------------------------------------------------

void ClockState(Json& j) {
    const TimeState& t = Engine::Get().time();
    j["frame"] = t.frameCount;
    j["time"] = t.time;
    j["timeScale"] = t.timeScale;
}

void LevelState(Json& j) {
    const GamePlay* gp = GamePlay::Instance;
    // Indexed by the numeric value of GameState, so names and enumerators must stay in the same
    // order, and a new state needs its name here.
    static const char* kStates[] = {"Hall", "Gaming", "Result"};
    j["state"] = gp ? kStates[static_cast<int>(gp->GameState)] : "none";
    j["currentLevel"] = gp ? gp->CurrentLevel() : 0;
    j["levelNum"] = Game::User().LevelNum();
    j["stageReady"] = gp && gp->IsStageReady();
    const LevelManager* lm = LevelManager::Instance;
    j["completed"] = lm ? lm->CompletedCount : 0;
    j["total"] = lm ? lm->TotalCount : 0;
    // What the bar moves to (the controller's own value is only reset at each start).
    j["progress"] = lm ? lm->GetProgress() : 0.0f;
    j["eraseMode"] = lm && lm->IsEraseMode;
    j["doorOpen"] = lm && lm->fridgeController && lm->fridgeController->isDoorOpened;
}

// The goods placed in box `g`, each with its lowest occupied cell.
Json PlacedGoods(const BaseBoxGrid& g) {
    Json goods = Json::array();
    for (auto& ref : g.PlacedBasketObjects) {
        ObjectGridDataContainer* o = ref.get();
        if (!o || !o->gameObject().activeInHierarchy()) continue;
        // A negative x marks that no cell has been found yet; real coordinates start at 0.
        glm::ivec3 origin{-1, -1, -1};
        // The box's grid is searched for the cells that refer to this good, and the minimum is
        // taken per axis: cells (2,1,0), (1,1,0) and (1,2,0) give (1,1,0).
        for (const GridClass& c : g.grids)
            if (c.ObjectGrid.get() == o) origin = origin.x < 0 ? c.Coord : glm::min(origin, c.Coord);
        // A good that is listed as placed but occupies no cell has no position to report and is
        // left out.
        if (origin.x < 0) continue;
        const ObjectData& od = o->ObjectData;
        goods.push_back({{"id", o->handleIndex()},
                         {"name", o->gameObject().name()},
                         {"cell", Vec(origin)},
                         {"block", Vec({od.XSize, od.YSize, od.ZSize})}});
    }
    return goods;
}

void StageState(Json& j) {
    const LevelManager* lm = LevelManager::Instance;
    Json boxes = Json::array();
    int activeBox = -1;
    if (lm)
        for (size_t i = 0; i < lm->baseboxGrids.size(); ++i) {
            const BaseBoxGrid* g = lm->baseboxGrids[i].get();
            if (!g) continue;
            const BoxConroller* bc = g->BoxConroller.get();
            // The check of `bc` matters: without it, a box lacking a controller would equal an
            // unset ActiveBox and be reported as active.
            if (bc && lm->ActiveBox.get() == bc) activeBox = static_cast<int>(i);
            boxes.push_back({{"size", Vec({g->sizeX, g->sizeY, g->sizeZ})},
                             {"open", bc && bc->IsBoxActive},
                             {"ready", bc && bc->IsReady},
                             {"goods", PlacedGoods(*g)}});
        }
    // No active box is written as null rather than -1, so a reader cannot mistake it for an index;
    // selectedBasket follows the same rule.
    j["activeBox"] = activeBox >= 0 ? Json(activeBox) : Json(nullptr);
    const BasketManager* bm = BasketManager::Instance;
    j["selectedBasket"] =
        lm && bm ? IndexOrNull(lm->BasketControllers, bm->selectedBasket.get()) : Json(nullptr);

    Json baskets = Json::array();
    if (lm)
        for (auto& ref : lm->BasketControllers) {
            const BasketController* b = ref.get();
            if (!b) continue;
            const GameObject* goodTemplate = b->BasketObject.object();
            baskets.push_back({{"good", goodTemplate ? goodTemplate->name() : ""},
                               {"active", b->GetActiveObjectCount()},
                               {"total", static_cast<int>(b->BasketObjects.size())},
                               {"selected", b->isOn}});
        }
    j["baskets"] = baskets;
    j["boxes"] = boxes;
}

// The keys are written even without a UI: the level text is then empty, the fill 0 and the lists
// empty, so a reader need not test for their presence.
void HudState(Json& j) {
    Json hud;
    const UIManager* ui = UIManager::Instance;
    const GameScreen* gs = ui ? ui->GameScreen.get() : nullptr;
    hud["level"] = gs && gs->LevelText ? gs->LevelText->text() : "";
    hud["fill"] = gs && gs->ProgressBar ? gs->ProgressBar->fillAmount() : 0.0f;
    Json stars = Json::array();
    if (gs)
        for (size_t i = 0; i < gs->StarImages.size(); ++i) stars.push_back(gs->StarShown(i) ? 1 : 0);
    hud["stars"] = stars;
    Json buttons = Json::array();
    if (ui) {
        std::vector<Button*> all;
        ui->gameObject().GetComponentsInChildren<Button>(all);
        // Only buttons that are active and enabled are listed; hidden screens keep theirs in the
        // hierarchy.
        for (Button* b : all)
            if (b->isActiveAndEnabled()) buttons.push_back(b->gameObject().name());
    }
    hud["buttons"] = buttons;
    j["hud"] = hud;
    // Every scene's screens, not the game scene's alone: the shop and the reward popups are scenes
    // of their own.
    j["screens"] = UiQuery::Screens();
}

void ProfileState(Json& j) { j["coins"] = Game::User().Coins.Value(); }

}  // namespace

GameConsoleHost::GameConsoleHost(std::function<void()> frame,
                                 std::function<Status(const std::string&)> screenshot)
    : m_frame(std::move(frame)), m_screenshot(std::move(screenshot)) {
    // Each row holds the kind, the number of arguments, the usage text shown in errors, and the
    // aim. The loop variable is a copy because the elements of an initializer list are const and
    // cannot be moved from.
    for (Target t :
         {Target{"door", 0, "door", AimDoor}, Target{"box", 1, "box:I", AimBox},
          Target{"basket", 1, "basket:I", AimBasket}, Target{"cell", 3, "cell:I:X:Y", AimCell},
          Target{"good", 1, "good:ID", AimGood}, Target{"background", 0, "background", AimBackground}})
        AddTarget(std::move(t));
    // The order here is the order of the keys in the output, since the JSON type keeps insertion
    // order.
    for (StateSection s : {StateSection(ClockState), StateSection(LevelState), StateSection(StageState),
                           StateSection(HudState), StateSection(ProfileState)})
        AddStateSection(std::move(s));
}

void GameConsoleHost::AddTarget(Target target) {
    bool taken = false;
    for (const Target& t : m_targets) taken = taken || t.kind == target.kind;
    // Stops a debug build at the faulty registration. Where asserts are compiled out, the branch
    // below logs and drops the row, so the first target of a kind stays in force and Point() never
    // calls an empty aim.
    assert(!taken && target.aim &&
           "GameConsoleHost::AddTarget: give each target kind an unused name and an aim");
    if (taken || !target.aim) {
        Log().error("console: target '{}' not added (taken or without aim)", target.kind);
        return;
    }
    m_targets.push_back(std::move(target));
}

// Both the kind and the argument count must match: "box:2" splits into "box" and one argument and
// reaches AimBox, whereas "box" alone matches no row. The usages gathered on the way are complete
// once every row has been passed, and so the error lists all valid forms.
Result<Vector2> GameConsoleHost::Point(const std::string& target) {
    std::vector<std::string> parts = SplitColon(target);
    const std::string kind = parts.front();
    parts.erase(parts.begin());
    std::string kinds;
    for (const Target& t : m_targets) {
        if (t.kind == kind && t.args == parts.size()) return t.aim(parts);
        kinds += (kinds.empty() ? "" : ", ") + t.usage;
    }
    return Aim::Fail("unknown target '" + target + "' (" + kinds + ")");
}

// Presses a button as a pointer would, with a press and a release at its centre, and runs two
// frames of the game doing so. The checks up front give a precise reason for failure before any
// input is sent.
Status GameConsoleHost::Click(const std::string& name) {
    const Result<Button*> found = UiQuery::FindButton(name);
    if (!found) return Status::Fail(found.error);
    Button* b = *found;
    if (!b->IsInteractable()) return Status::Fail("button '" + name + "' is not interactable");
    auto* rt = b->GetComponent<RectTransform>();
    if (!rt) return Status::Fail("button '" + name + "' has no rectangle");
    const Vector2 px = rt->ScreenRect().center();
    EventSystem* es = EventSystem::current();
    GameObject* top = es ? es->RaycastTop(px) : nullptr;
    // The topmost element may be a child of the button, such as its label, so the nearest Button
    // above it is compared. Without an event system `top` is null and the click is refused here.
    if (!top || top->GetComponentInParent<Button>() != b)
        return Status::Fail("button '" + name + "' is covered by '" +
                            (top ? top->name() : std::string("nothing")) + "'");
    // Ok only when the button's click ran: between press and release the button may move away,
    // be covered or be turned off, and then the release presses nothing.
    bool clicked = false;
    // The frames below may destroy the button, so it is held through a Ref that can be asked again
    // afterwards instead of through the raw pointer.
    Ref<Button> button(b);
    // The listener captures a local variable by reference, so it must be removed before this
    // method returns.
    const int listener = b->onClick.AddListener([&clicked] { clicked = true; });
    Input& input = Engine::Get().input();
    input.Push({PointerEvent::Down, 0, px});
    Frame();
    // Read between press and release, to name in the error what lies under the pointer just before
    // the release is sent.
    GameObject* under = es ? es->RaycastTop(px) : nullptr;
    const std::string released = under ? under->name() : std::string("nothing");
    input.Push({PointerEvent::Up, 0, px});
    Frame();
    if (Button* still = button.get()) still->onClick.RemoveListener(listener);
    if (!clicked)
        return Status::Fail("button '" + name + "' was pressed but did not click: the release landed on '" +
                            released + "'");
    return {};
}

// Does nothing when no GamePlay exists; CanPlay() tells beforehand whether a stage is ready.
void GameConsoleHost::Play(int n) {
    if (GamePlay::Instance) GamePlay::Instance->Play(n);
}

bool GameConsoleHost::Ready() {
    const GamePlay* gp = GamePlay::Instance;
    return gp && gp->IsStageReady() && gp->GameState == GameState::Gaming;
}

// Weaker than Ready(): the stage must be ready, but the game may also be in the hall or on the
// result.
bool GameConsoleHost::CanPlay() {
    const GamePlay* gp = GamePlay::Instance;
    return gp && gp->IsStageReady();
}

// All sections write into one object, so their keys must differ: a later section would overwrite
// an equal key of an earlier one.
Json GameConsoleHost::State() {
    Json j = Json::object();
    for (const StateSection& fill : m_state) fill(j);
    return j;
}

Json GameConsoleHost::Events() {
    // This run's events as the analytics SDK queued them, with their real texts.
    Json out = Json::array();
    const AnalyticsSdk& sdk = Engine::Get().analytics();
    // An SDK without a queue yields an empty array, not an error.
    if (const AnalyticsQueue* q = sdk.queue())
        for (const AnalyticsEvent& e : q->Events(sdk.session())) out.push_back(e.ToJson());
    return out;
}

Status GameConsoleHost::Screenshot(const std::string& file) {
    // An empty callback is how the host is told that there is no window to capture.
    if (!m_screenshot) return Status::Fail("no window (headless): run with --console to take screenshots");
    return m_screenshot(file);
}

}  // namespace pw
