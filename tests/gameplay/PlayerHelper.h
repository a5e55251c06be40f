#pragma once
// Plays the game as a player would: it finds on screen what the player looks at (the fridge door,
// a box, a basket, a cell of the open box, empty background) through the main camera, and pushes
// pointer events at those pixels through the engine's input, one frame per event.
#include <cmath>
#include <functional>

#include "gameplay/BaseBoxGrid.h"
#include "gameplay/BasketController.h"
#include "gameplay/BasketManager.h"
#include "gameplay/BoxConroller.h"
#include "gameplay/FridgeConroller.h"
#include "gameplay/GamePlay.h"
#include "gameplay/LevelManager.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/PointerEvent.h"
#include "platform/physics/BoxCollider.h"

namespace pw::test {

class PlayerHelper {
public:
    explicit PlayerHelper(Engine& engine) : m_engine(engine) {}

    // ---- where things are on screen ----
    /// The pixel showing world point `p`.
    Vector2 ScreenOf(const Vector3& p) const {
        const Vector3 s = Camera::main()->WorldToScreenPoint(p);
        return {s.x, s.y};
    }
    /// Centre of the collision volume on `go` (its position without one).
    static Vector3 VolumeCentre(const GameObject& go) {
        if (const auto* c = go.GetComponent<BoxCollider>()) return c->bounds().center;
        return go.transform().position();
    }
    Vector2 DoorPoint() const {
        return ScreenOf(VolumeCentre(LevelManager::Instance->fridgeController->gameObject()));
    }
    Vector2 BoxPoint(int i) const { return ScreenOf(VolumeCentre(Box(i)->gameObject())); }
    /// On the row's touch slab, under basket `i`.
    Vector2 BasketPoint(int i) const {
        BasketManager* row = BasketManager::Instance;
        BasketController* b = row->BasketControllers[static_cast<size_t>(i)].get();
        const auto* slab = row->gameObject().GetComponent<BoxCollider>();
        Vector3 local = row->transform().InverseTransformPoint(b->transform().position());
        local.y = slab->center().y + slab->size().y / 2;
        local.x = slab->center().x;
        return ScreenOf(row->transform().TransformPoint(local));
    }
    /// On the row's touch slab at row-local z `lz`.
    Vector2 RowPoint(float lz) const {
        BasketManager* row = BasketManager::Instance;
        const auto* slab = row->gameObject().GetComponent<BoxCollider>();
        return ScreenOf(
            row->transform().TransformPoint({slab->center().x, slab->center().y + slab->size().y / 2, lz}));
    }
    /// The floor of column (x, y) of the open box's grid.
    Vector2 CellPoint(int x, int y) const {
        BaseBoxGrid* g = LevelManager::Instance->ActiveBox->BoxGrid.get();
        return ScreenOf(g->transform().TransformPoint(g->Cell(x, y, 0).localGridPosition));
    }
    /// Sky above the scene: no collision volume.
    Vector2 BackgroundPoint() const { return {20, 20}; }

    BoxConroller* Box(int i) const {
        return LevelManager::Instance->baseboxGrids[static_cast<size_t>(i)]->BoxConroller.get();
    }
    BasketController* Basket(int i) const {
        return BasketManager::Instance->BasketControllers[static_cast<size_t>(i)].get();
    }

    // ---- touches (each event takes one frame) ----
    void Down(Vector2 p, int id = 0) { Send(PointerEvent::Down, p, id); }
    void Drag(Vector2 p, int id = 0) { Send(PointerEvent::Drag, p, id); }
    void Up(Vector2 p, int id = 0) { Send(PointerEvent::Up, p, id); }
    void Tap(Vector2 p, int id = 0) {
        Down(p, id);
        Up(p, id);
    }
    /// Down at `from`, `steps` drags along the line, up at `to`.
    void Swipe(Vector2 from, Vector2 to, int steps = 8, int id = 0) {
        Down(from, id);
        for (int i = 1; i <= steps; ++i) Drag(from + (to - from) * (float(i) / float(steps)), id);
        Up(to, id);
    }

    // ---- a level's opening moves ----
    /// Taps the fridge door, then box `box` once the door has swung open; true when the box has
    /// flown out and stands ready for drops.
    bool OpenBox(int box = 0) {
        Tap(DoorPoint());
        Seconds(LevelManager::Instance->fridgeController->doorOpenDuration + 0.1f);
        Tap(BoxPoint(box));
        return Until([this, box] { return Box(box)->IsReady; });
    }
    /// Taps basket `basket` and lets it rise into its selected pose.
    void SelectBasket(int basket) {
        Tap(BasketPoint(basket));
        Seconds(GamePlay::Config().BasketScaleUpDownDura + 0.1f);
    }
    /// OpenBox(box), then SelectBasket(basket): the next touch on the box drops that basket's good.
    bool ReadyToDrop(int basket = 0, int box = 0) {
        if (!OpenBox(box)) return false;
        SelectBasket(basket);
        return true;
    }

    // ---- time ----
    void Frames(int n) { m_engine.Frames(n); }
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60.0f))); }
    /// Steps until `pred` holds; false after `limit` frames.
    bool Until(const std::function<bool()>& pred, int limit = 1200) {
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            m_engine.Step();
        }
        return pred();
    }

private:
    void Send(PointerEvent::Type type, Vector2 p, int id) {
        m_engine.input().Push(PointerEvent{type, id, p});
        m_engine.Step();
    }

    Engine& m_engine;
};

}  // namespace pw::test
