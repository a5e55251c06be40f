// Touch routing from the screen to the scene: nearest listener first, swallowing, the open box's
// grid, taps on nothing, and a second finger.
#include <gtest/gtest.h>

#include "GameSceneTest.h"
#include "gameplay/HudAccess.h"
#include "gameplay/ITouchListener.h"
#include "gameplay/ObjectGridDataContainer.h"
#include "platform/core/Camera.h"
#include "platform/math/Ray.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"

using namespace pw;
using namespace pw::test;

namespace {

class TouchRoutingTest : public GameSceneTest {
protected:
    void SetUp() override {
        Boot();
        Settle();
    }
    LevelManager& lm() { return *LevelManager::Instance; }
    FridgeConroller& door() { return *lm().fridgeController; }
    // Selects basket `i` and places one good at column (x, y) of the open box.
    void PlaceAt(int basket, int x, int y) {
        if (BasketManager::Instance->selectedBasket.get() != player.Basket(basket))
            player.Tap(player.BasketPoint(basket));
        player.Tap(player.CellPoint(x, y));
    }
};

TEST_F(TouchRoutingTest, TheClosedDoorSwallowsTheFirstTapEvenOverABox) {
    // The box stands behind the door: the ray meets the door first.
    player.Tap(player.BoxPoint(0));
    EXPECT_TRUE(door().isDoorOpened);
    EXPECT_FALSE(lm().ActiveBox);
    EXPECT_FALSE(player.Box(0)->IsBoxActive);
    EXPECT_FALSE(BasketManager::Instance->m_touch);
    EXPECT_TRUE(journal.Sound("fridge open 0.75") > 0);

    // Once open, the door lets touches through to the box behind it.
    player.Seconds(door().doorOpenDuration + 0.05f);
    EXPECT_NEAR(door().transform().localEulerAngles().y, 360 + gp().GameConfig.DoorOpenAngle, 0.01);
    bool swallow = false;
    door().OnTouchDown(RaycastHit{}, swallow);
    EXPECT_FALSE(swallow);
    player.Tap(player.BoxPoint(0));
    EXPECT_EQ(lm().ActiveBox.get(), player.Box(0));
}

TEST_F(TouchRoutingTest, ABoxOpensToItsViewingPoseAndIsReadyOnlyWhenItArrives) {
    player.Tap(player.DoorPoint());
    player.Seconds(0.6f);
    BoxConroller* box = player.Box(0);
    const Vector3 closed = box->transform().position();
    player.Tap(player.BoxPoint(0));
    EXPECT_TRUE(box->IsBoxActive);
    EXPECT_FALSE(box->IsReady);
    // While it flies, touches reaching its grid place nothing.
    player.Tap(player.BasketPoint(0));
    player.Tap(player.CellPoint(1, 1));
    EXPECT_EQ(lm().CompletedCount, 0);
    player.Seconds(box->travelDuration);
    EXPECT_TRUE(box->IsReady);
    EXPECT_NEAR(glm::length(box->transform().position() - box->position), 0, 1e-3);

    // Closing in mid-flight and reopening starts from where it stands; ready only at the new end.
    lm().InActiveBox();
    player.Seconds(box->travelDuration / 2);
    const Vector3 midway = box->transform().position();
    EXPECT_GT(glm::length(midway - closed), 0.1f);
    player.Tap(player.BoxPoint(0));
    EXPECT_TRUE(box->IsBoxActive);
    player.Frames(2);
    EXPECT_FALSE(box->IsReady);
    EXPECT_GT(glm::length(box->transform().position() - closed), glm::length(midway - closed))
        << "it goes on from midway, without a jump back to the start";
    player.Seconds(box->travelDuration);
    EXPECT_TRUE(box->IsReady);
}

TEST_F(TouchRoutingTest, ATapOnNothingClosesTheBoxAndEndsEraseModeButScenerySwallowsNothing) {
    ASSERT_TRUE(player.OpenBox());
    // A wall of plain scenery behind everything: it listens to nothing.
    GameObject* wall = GameObject::Create("Backdrop wall");
    wall->transform().SetPosition({6, 2, 0});
    wall->AddComponent<BoxCollider>(Vector3(0), Vector3(0.2f, 30, 30));
    lm().IsEraseMode = true;
    player.Tap(player.BackgroundPoint());
    EXPECT_EQ(lm().ActiveBox.get(), player.Box(0)) << "the ray hit the scenery wall";
    EXPECT_TRUE(lm().IsEraseMode);

    Destroy(wall);
    player.Frames(1);
    player.Tap(player.BackgroundPoint());
    EXPECT_FALSE(lm().ActiveBox);
    EXPECT_FALSE(player.Box(0)->IsBoxActive);
    EXPECT_FALSE(lm().IsEraseMode);
}

TEST_F(TouchRoutingTest, TouchesOnTheOpenBoxPlaceFromTheSelectedBasket) {
    ASSERT_TRUE(player.OpenBox());
    PlaceAt(0, 1, 1);
    EXPECT_EQ(lm().CompletedCount, 1);
    BaseBoxGrid* grid = lm().ActiveBox->BoxGrid.get();
    EXPECT_TRUE(grid->Cell(1, 1, 0).HasObject());
    // The row is not swallowing: a touch on the row with the box open places nothing but selects.
    player.Tap(player.BasketPoint(1));
    EXPECT_EQ(lm().CompletedCount, 1);
}

TEST_F(TouchRoutingTest, ADragAcrossTheOpenBoxFillsEachColumnOnce) {
    ASSERT_TRUE(player.OpenBox());
    player.Tap(player.BasketPoint(0));  // 1x1x1 goods
    const Vector2 a = player.CellPoint(0, 0), b = player.CellPoint(2, 0);
    player.Down(a);
    for (int i = 1; i <= 12; ++i) player.Drag(a + (b - a) * (float(i) / 12));
    player.Drag(a);  // back over filled columns: nothing stacks within the touch
    player.Up(a);
    BaseBoxGrid* grid = lm().ActiveBox->BoxGrid.get();
    for (int x = 0; x < 3; ++x) {
        EXPECT_TRUE(grid->Cell(x, 0, 0).HasObject()) << "column " << x;
        EXPECT_FALSE(grid->Cell(x, 0, 1).HasObject()) << "column " << x;
    }
}

TEST_F(TouchRoutingTest, EraseModeTakesTouchedGoodsBackOneColumnAtATime) {
    ASSERT_TRUE(player.OpenBox());
    PlaceAt(0, 0, 0);
    PlaceAt(0, 1, 0);
    PlaceAt(0, 1, 0);  // stacked on the second
    ASSERT_EQ(lm().CompletedCount, 3);
    BaseBoxGrid* grid = lm().ActiveBox->BoxGrid.get();
    lm().IsEraseMode = true;
    // One touch over both columns: each column gives back one good, the top of the stack first.
    const Vector2 a = player.CellPoint(0, 0), b = player.CellPoint(1, 0);
    player.Down(a);
    for (int i = 1; i <= 6; ++i) player.Drag(a + (b - a) * (float(i) / 6));
    player.Up(b);
    player.Frames(1);
    EXPECT_FALSE(grid->Cell(0, 0, 0).HasObject());
    EXPECT_TRUE(grid->Cell(1, 0, 0).HasObject());
    EXPECT_FALSE(grid->Cell(1, 0, 1).HasObject());
    EXPECT_EQ(lm().CompletedCount, 1);
    EXPECT_EQ(player.Basket(0)->GetActiveObjectCount(), 2);
}

TEST_F(TouchRoutingTest, ASecondFingerIsIgnoredButItsMovesDragTheFirstTouch) {
    BasketManager& row = *BasketManager::Instance;
    const float z0 = row.transform().position().z;
    player.Down(player.RowPoint(0), 0);
    ASSERT_TRUE(row.m_touch);
    player.Down(player.BackgroundPoint(), 1);  // ignored: a touch is in progress
    EXPECT_TRUE(gp().IsPressed());
    // The second finger's movement is routed as drags of the first touch, through its own position.
    player.Drag(player.RowPoint(0.2f), 1);
    player.Drag(player.RowPoint(0.6f), 1);
    EXPECT_GT(row.m_touchMoved, 0.1f);  // (the shipped level's row fits the screen: it does not move)
    EXPECT_NEAR(row.transform().position().z, z0, 1e-4f);
    player.Up(player.RowPoint(0.6f), 1);  // not the first finger: the touch goes on
    EXPECT_TRUE(gp().IsPressed());
    EXPECT_TRUE(row.m_touch);
    player.Up(player.RowPoint(0.6f), 0);
    EXPECT_FALSE(gp().IsPressed());
    EXPECT_FALSE(row.m_touch);
    EXPECT_EQ(row.selectedBasket.get(), nullptr) << "the touch travelled: no selection";
}

TEST_F(TouchRoutingTest, ListenersAreOfferedTheTouchNearestFirst) {
    // Both the door and the box behind it are hit; the door is nearer and comes first.
    bool hitAny = false;
    Engine::Get().input().Push(PointerEvent{PointerEvent::Drag, 5, player.BoxPoint(0)});
    player.Frames(1);  // moves the pointer without a touch in progress
    gp().RaycastTouch(hitAny);
    ASSERT_TRUE(hitAny);
    auto* doorListener = static_cast<ITouchListener*>(&door());
    auto* boxListener = static_cast<ITouchListener*>(player.Box(0));
    EXPECT_LT(gp().Compare(doorListener, boxListener), 0);
    EXPECT_GT(gp().Compare(boxListener, doorListener), 0);
    EXPECT_EQ(gp().Compare(doorListener, doorListener), 0);
}

// A scene object that records what the routing offers it and swallows on request.
class RecordingListener : public BehaviourOf<RecordingListener>, public ITouchListener {
public:
    int downs = 0, drags = 0, ups = 0;
    bool lastIsHit = false;
    bool swallowDown = false, swallowDrag = false;
    void OnTouchDown(const RaycastHit&, bool& swallow) override {
        ++downs;
        if (swallowDown) swallow = true;
    }
    void OnTouchDrag(const RaycastHit&, bool isHit, bool& swallow) override {
        ++drags;
        lastIsHit = isHit;
        if (swallowDrag) swallow = true;
    }
    void OnTouchUp(const RaycastHit&, bool isHit, bool&) override {
        ++ups;
        lastIsHit = isHit;
    }
};

class TouchListenerTest : public TouchRoutingTest {
protected:
    // A small listening block on the ray through `pixel`, `distance` units from the camera.
    RecordingListener* ListenerAt(Vector2 pixel, float distance) {
        const Ray ray = Camera::main()->ScreenPointToRay(pixel);
        GameObject* go = GameObject::Create("Listener");
        go->transform().SetPosition(ray.GetPoint(distance));
        go->AddComponent<BoxCollider>(Vector3(0), Vector3(0.02f));
        return go->AddComponent<RecordingListener>();
    }
};

TEST_F(TouchListenerTest, ANearerSwallowingListenerHidesTheTouchFromFartherOnesAndFromTheOpenBox) {
    ASSERT_TRUE(player.OpenBox());
    player.Tap(player.BasketPoint(0));
    const Vector2 cell = player.CellPoint(1, 1);
    RecordingListener* near = ListenerAt(cell, 0.5f);
    RecordingListener* far = ListenerAt(cell, 0.6f);
    near->swallowDown = true;
    near->swallowDrag = true;
    player.Down(cell);
    player.Drag(cell);
    player.Up(cell);
    EXPECT_EQ(near->downs, 1);
    EXPECT_EQ(far->downs, 0) << "the swallowed touch down stops at the nearer listener";
    EXPECT_EQ(far->drags, 0);
    EXPECT_EQ(lm().CompletedCount, 0) << "neither the swallowed touch down nor the drag places";
    // The release is offered in the same order and the farther listener still gets it.
    EXPECT_EQ(near->ups, 1);
    EXPECT_EQ(far->ups, 1);

    near->swallowDown = false;
    player.Down(cell);
    player.Drag(cell);
    player.Up(cell);
    EXPECT_EQ(far->downs, 1);
    EXPECT_EQ(far->drags, 0) << "the drag is still swallowed";
    EXPECT_EQ(lm().CompletedCount, 1) << "the touch down reached the open box";
}

TEST_F(TouchListenerTest, OnlyTheFirstSixtyFourHitsOfARayAreConsidered) {
    const Vector2 p = player.BackgroundPoint();
    std::vector<RecordingListener*> all;
    all.reserve(70);
    for (int i = 0; i < 70; ++i) all.push_back(ListenerAt(p, 0.5f + 0.05f * i));
    player.Tap(p);
    int offered = 0;
    for (RecordingListener* l : all) offered += l->downs;
    EXPECT_EQ(offered, GamePlay::kMaxTouchHits);
}

TEST_F(TouchListenerTest, TheListenersOfTheTouchDownGetEveryDragAndTheReleaseEvenOffThem) {
    RecordingListener* l = ListenerAt(player.BackgroundPoint(), 1.0f);
    player.Down(player.BackgroundPoint());
    player.Drag(player.RowPoint(0));
    EXPECT_EQ(l->drags, 1);
    EXPECT_FALSE(l->lastIsHit);
    player.Drag(player.BackgroundPoint());
    EXPECT_TRUE(l->lastIsHit);
    player.Up(player.RowPoint(0));
    EXPECT_EQ(l->ups, 1);
    EXPECT_FALSE(l->lastIsHit);
}

TEST_F(TouchRoutingTest, OpeningAndClosingPlayTheirSoundsAndTellTheGuide) {
    player.Tap(player.DoorPoint());
    ASSERT_NE(CurrentGuide(), nullptr);
    EXPECT_TRUE(CurrentGuide()->m_hasOpenDoor);
    EXPECT_TRUE(journal.Sound("fridge open 0.75") > 0);
    player.Seconds(door().doorOpenDuration + 0.05f);
    journal.Mark();
    player.Tap(player.BoxPoint(0));
    EXPECT_TRUE(CurrentGuide()->m_hasOpenBox);
    EXPECT_EQ(journal.Sound("box open 0.75"), 1);
    EXPECT_EQ(journal.Sound("fridge open 0.75"), 0) << "the open door passed the tap on";
    player.Seconds(player.Box(0)->travelDuration + 0.05f);
    journal.Mark();
    player.Tap(player.BackgroundPoint());
    EXPECT_EQ(journal.Sound("box close 0.75"), 1);
    EXPECT_FALSE(LevelManager::Instance->IsEraseMode);
}

TEST_F(TouchRoutingTest, EraseModeOnAnEmptyCellNeitherErasesNorPlaces) {
    ASSERT_TRUE(player.OpenBox());
    player.Tap(player.BasketPoint(0));
    lm().IsEraseMode = true;
    player.Tap(player.CellPoint(1, 1));
    EXPECT_EQ(lm().CompletedCount, 0);
    EXPECT_FALSE(lm().ActiveBox->BoxGrid->Cell(1, 1, 0).HasObject());
}

// Two boxes side by side in the fridge.
constexpr const char* kTwoBoxes = R"({
  "defaults": { "LevelPrefab": "Level/Fridge", "BasketPrefab": "Basket/Default" },
  "levels": [ {
    "id": "two",
    "BoxDatas": [
      { "Prefab": "Box/3x2x1", "TransformData": { "position": [0, 0.08, 0.545], "euler": [0, 90, 0] } },
      { "Prefab": "Box/3x3x2", "TransformData": { "position": [0, 0.08, -0.545], "euler": [0, 90, 0] } } ],
    "BasketObjects": [ { "BasketObject": "Good/Apple", "CorrespondingObjectLevelCount": 3 } ] } ]
})";

class TwoBoxTest : public TouchListenerTest {
protected:
    void SetUp() override {
        UseLevels(kTwoBoxes);
        TouchRoutingTest::SetUp();
    }
};

TEST_F(TwoBoxTest, AClosedBoxIgnoresATapWhileAnotherIsOpenAndPassesItOn) {
    // The open box is moved up out of the way: at its shipped pose it hides the fridge.
    player.Box(1)->position += Vector3(0, 1.5f, 0);
    ASSERT_TRUE(player.OpenBox(1));
    // A pixel where box 0 is the nearest thing under the finger.
    const Bounds b = player.Box(0)->GetComponent<BoxCollider>()->bounds();
    Vector2 p{};
    RaycastHit hit;
    bool found = false;
    for (float fz = -0.4f; fz <= 0.4f && !found; fz += 0.1f)
        for (float fy = -0.4f; fy <= 0.4f && !found; fy += 0.1f) {
            p = player.ScreenOf(b.center + Vector3(0, fy * b.size().y, fz * b.size().z));
            found = Engine::Get().physics().Raycast(Camera::main()->ScreenPointToRay(p), hit) &&
                    hit.gameObject() == &player.Box(0)->gameObject();
        }
    ASSERT_TRUE(found) << "box 0 is in sight somewhere";
    // Something behind box 0 that listens: it gets the tap that box 0 did not take.
    RecordingListener* behind = ListenerAt(p, hit.distance + 0.3f);
    journal.Mark();
    player.Tap(p);
    EXPECT_FALSE(player.Box(0)->IsBoxActive);
    EXPECT_EQ(lm().ActiveBox.get(), player.Box(1));
    EXPECT_FALSE(journal.Sound("box open 0.75") > 0);
    EXPECT_EQ(behind->downs, 1);
}

}  // namespace
