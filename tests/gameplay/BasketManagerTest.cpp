// The basket row as the player uses it: taps select and deselect, drags scroll within bounds and
// never select, and the pile mirrors placements and erasures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GameSceneTest.h"
#include "gameplay/BasketData.h"
#include "gameplay/BasketObject.h"
#include "gameplay/HudAccess.h"
#include "gameplay/WrongObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

using namespace pw;
using namespace pw::test;

namespace {

// Three baskets one unit apart, with half a unit of scroll room beyond the ends.
constexpr const char* kThreeBaskets = R"({
  "defaults": { "LevelPrefab": "Level/Fridge", "BasketPrefab": "Basket/Default" },
  "levels": [ {
    "id": "three",
    "BoxDatas": [ { "Prefab": "Box/3x3x2", "TransformData": { "position": [0, 1.0, 0], "euler": [0, 90, 0] } } ],
    "BasketObjects": [
      { "BasketObject": "Good/Milk", "CorrespondingObjectLevelCount": 5 },
      { "BasketObject": "Good/Apple", "CorrespondingObjectLevelCount": 2 },
      { "BasketObject": "Good/Juice", "CorrespondingObjectLevelCount": 0 }
    ] } ]
})";

// The three baskets `margin` units apart, booted and settled.
class BasketRowFixture : public GameSceneTest {
protected:
    // Both margins go into the config before Boot, so the row is built with them; the border
    // margin stays at 0.5 and the spacing is what differs between the fixtures. With three baskets
    // the span works out as (1 * 2 + 2 * 0.5) / 2 = 1.5 either way for one unit, and 2.5 for two.
    void BootRow(float margin) {
        assets.config.BasketMargin = margin;
        assets.config.BasketBorderMargin = 0.5f;
        UseLevels(kThreeBaskets);
        Boot();
        Settle();
    }
    // Dereferences the singleton, so it may be called only after Boot has brought the scene up.
    BasketManager& row() { return *BasketManager::Instance; }
    // World z of the row's own transform. A point at row-local z lies at world RowZ() + z, which
    // is why the scroll test turns world z = 0 into row-local -RowZ().
    float RowZ() { return row().transform().position().z; }
};

class BasketManagerTest : public BasketRowFixture {
protected:
    // GoogleTest builds a new fixture and runs this before every test body, so a test starts from
    // a settled row with nothing selected.
    void SetUp() override { BootRow(1); }
};

TEST_F(BasketManagerTest, TapsSelectAndDeselectAndAnotherBasketTakesOverTheSelection) {
    player.Tap(player.BasketPoint(0));
    EXPECT_EQ(row().selectedBasket.get(), player.Basket(0));
    EXPECT_TRUE(player.Basket(0)->isOn);

    player.Tap(player.BasketPoint(0));
    EXPECT_EQ(row().selectedBasket.get(), nullptr);
    EXPECT_FALSE(player.Basket(0)->isOn);

    // Basket 0 was just deselected, so it is selected again to give basket 2 something to take
    // over from. Erase mode is switched on after this tap because selecting turns it off; set
    // earlier, it would already be gone before basket 2 is tapped.
    player.Tap(player.BasketPoint(0));
    LevelManager::Instance->IsEraseMode = true;
    player.Tap(player.BasketPoint(2));
    EXPECT_EQ(row().selectedBasket.get(), player.Basket(2));
    EXPECT_FALSE(player.Basket(0)->isOn);
    EXPECT_TRUE(player.Basket(2)->isOn);
    EXPECT_FALSE(LevelManager::Instance->IsEraseMode) << "selecting a basket leaves erase mode";
}

TEST_F(BasketManagerTest, SelectedBasketMovesOutTiltsAndGrowsAndComesBackWhenDeselected) {
    const GameConfig& cfg = gp().GameConfig;
    BasketController* b = player.Basket(1);
    // The rest pose has to be read before the tap, since the tap starts the movement that changes
    // it.
    const Vector3 restPos = b->transform().localPosition();
    const Vector3 restScale = b->transform().localScale();
    player.Tap(player.BasketPoint(1));
    // Waits slightly past the configured duration so the checks see the end pose and not a frame
    // on the way there. The x and tilt are compared with absolute config values, while the scale
    // is a factor on the rest scale.
    player.Seconds(cfg.BasketScaleUpDownDura + 0.05f);
    EXPECT_NEAR(b->transform().localPosition().x, cfg.BasketScaleUpX, 1e-4);
    EXPECT_NEAR(b->transform().localPosition().z, restPos.z, 1e-4);
    EXPECT_NEAR(b->transform().localEulerAngles().z, cfg.BasketScaleUpRotateZ, 1e-2);
    EXPECT_NEAR(b->transform().localScale().x, restScale.x * cfg.BasketScaleUpScale, 1e-4);

    player.Tap(player.BasketPoint(1));
    player.Seconds(cfg.BasketScaleUpDownDura + 0.05f);
    EXPECT_NEAR(glm::length(b->transform().localPosition() - restPos), 0, 1e-4);
    EXPECT_NEAR(glm::length(b->transform().localScale() - restScale), 0, 1e-4);
}

TEST_F(BasketManagerTest, ADragNeverSelectsEvenWhenTheFingerComesBack) {
    const Vector2 start = player.BasketPoint(1);
    player.Down(start);
    player.Drag(player.RowPoint(0.6f));
    player.Drag(player.RowPoint(0.3f));
    // The finger returns to the exact point it pressed, so comparing press and release positions
    // would call this a tap. The test holds only if the movement in between is remembered.
    player.Drag(start);
    player.Up(start);
    EXPECT_EQ(row().selectedBasket.get(), nullptr);
    EXPECT_FALSE(player.Basket(1)->isOn);
}

// The same three baskets two units apart: a row wider than the screen, which drags.
class BasketRowScrollTest : public BasketRowFixture {
protected:
    void SetUp() override {
        BootRow(2);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the scroll tests don't
        // run against a row that has no need to scroll.
        ASSERT_FALSE(row().RowFitsScreen());
    }
    // With two units between them the baskets stand at row-local z 0, 2 and 4; at the built
    // position of -2 the middle one is at world z = 0.
    static constexpr float kMiddle = 2;  // the middle basket's row-local z, in view
};

TEST_F(BasketRowScrollTest, ScrollIsClampedTwoAndAHalfUnitsEitherSideOfTheBuiltPosition) {
    // a = (|margin| (n - 1) + 2 border) / 2 = (4 + 1) / 2.
    const float base = row().basePosition.z;
    EXPECT_FLOAT_EQ(base, -2.0f) << "three baskets two units apart are centred on z = 0";
    // Asks for four units where two and a half are allowed, so the row has to stop at -2 + 2.5 =
    // 0.5.
    player.Swipe(player.RowPoint(kMiddle), player.RowPoint(kMiddle + 4.0f), 12);
    EXPECT_NEAR(RowZ(), base + 2.5f, 1e-4);
    // From the part of the row at the screen's middle (world z = 0), the way back and past the end.
    for (int i = 0; i < 2; ++i) player.Swipe(player.RowPoint(-RowZ()), player.RowPoint(-RowZ() - 4.0f), 12);
    // The way back from 0.5 to -4.5 is five units, more than one four-unit swipe can cover, hence
    // the two passes. RowZ() is read again for the second pass because the first has moved the
    // row; together they ask for eight units, so the end is reached and the clamp is what stops
    // it.
    EXPECT_NEAR(RowZ(), base - 2.5f, 1e-4);
    // The row only slides along z.
    EXPECT_NEAR(row().transform().position().x, GameScenes::kBasketRowPosition.x, 1e-4);
}

TEST_F(BasketRowScrollTest, ADragThatLeavesTheRowStopsMovingItAndResumesFromTheNextHit) {
    const float z0 = RowZ();
    player.Down(player.RowPoint(kMiddle));
    player.Drag(player.BackgroundPoint());  // off the row: nothing moves
    EXPECT_FLOAT_EQ(RowZ(), z0);
    // Losing the row drops the last hit but not the touch: the gesture stays alive and waits for a
    // new reference point.
    EXPECT_FALSE(row().m_lastHit);
    EXPECT_TRUE(row().m_touch);
    player.Drag(player.RowPoint(kMiddle + 0.5f));  // back on: only records where the finger is
    // Measuring from the last point on the row, half a unit back, would make the row jump here.
    EXPECT_FLOAT_EQ(RowZ(), z0);
    player.Drag(player.RowPoint(kMiddle + 0.9f));
    // The finger has gone 0.4 units since the hit at kMiddle + 0.5, so the row must follow by a
    // good part of that; the bound of 0.2 leaves slack instead of demanding an exact distance.
    EXPECT_GT(RowZ(), z0 + 0.2f);
    player.Up(player.RowPoint(kMiddle + 0.9f));
    EXPECT_FALSE(row().m_touch);
}

TEST_F(BasketManagerTest, PicksByBandWithTheEndsTakingEverythingBeyond) {
    struct Case {
        // Row-local z. The baskets stand at 0, 1 and 2, so the bands meet at 0.5 and 1.5, and a
        // value exactly on an edge belongs to the lower basket: 0.5 gives basket 0, 0.51 gives
        // basket 1, and 1.5 still gives basket 1.
        float lz;
        int basket;
    };
    const Case cases[] = {{-0.6f, 0}, {-0.5f, 0}, {0.5f, 0}, {0.51f, 1}, {1.5f, 1}, {2.2f, 2}, {5.0f, 2}};
    for (const Case& c : cases) EXPECT_EQ(row().GetBasketByZ(c.lz), player.Basket(c.basket)) << "z " << c.lz;
}

TEST_F(BasketManagerTest, AReleaseOffTheRowPicksTheBasketUnderTheWorldOrigin) {
    // The row sits at z = -1, so the origin is at row-local z = 1: the middle basket.
    player.Down(player.BasketPoint(2));
    // The press was on basket 2 and the answer is basket 1, so the test tells a pick made from the
    // release apart from one that remembers the press.
    player.Up(player.BackgroundPoint());
    EXPECT_EQ(row().selectedBasket.get(), player.Basket(1));
}

TEST_F(BasketManagerTest, ThePileMirrorsPlacementsAndErasures) {
    BasketController* b = player.Basket(0);
    ASSERT_EQ(b->GetActiveObjectCount(), 5);
    EXPECT_TRUE(b->IsFull());
    // Keeps the settled order as plain pointers, so the later checks can name a good by its place
    // in the pile; the basket still owns the goods.
    std::vector<BasketObject*> order;
    for (auto& g : b->BasketObjects) order.push_back(g.get());
    // Settled: the goods nearest the top of the pile come first.
    for (size_t i = 1; i < order.size(); ++i) EXPECT_LE(order[i - 1]->CustomData, order[i]->CustomData);

    // Three placements hide the goods at 0, 1 and 2 and leave 5 - 3 = 2 showing. Goods are
    // deactivated and not destroyed, which is what lets an erasure bring one back.
    for (int i = 0; i < 3; ++i) b->OnPlaceObject();
    EXPECT_EQ(b->ActiveObjectCount(), 2);
    EXPECT_FALSE(order[2]->gameObject().activeSelf());
    // Works like a stack: index 2 went last, so it returns first while index 1 stays hidden. The
    // next placement takes index 2 again, and the count goes 2, 3, 2.
    b->OnEraseObject();
    EXPECT_TRUE(order[2]->gameObject().activeSelf()) << "the last good taken comes back first";
    EXPECT_FALSE(order[1]->gameObject().activeSelf());
    b->OnPlaceObject();
    EXPECT_FALSE(order[2]->gameObject().activeSelf());
    EXPECT_EQ(b->GetActiveObjectCount(), 2);
}

TEST_F(BasketManagerTest, TheSettledPileIsFrozen) {
    for (auto& g : player.Basket(0)->BasketObjects) {
        ASSERT_TRUE(g->rigidbody);
        EXPECT_TRUE(g->rigidbody->isKinematic());
        // It fell into the basket: below the drop height, above the basket's floor.
        const float y = player.Basket(0)->transform().InverseTransformPoint(g->transform().position()).y;
        // The height is measured in the basket's local space, the same space the drop position is
        // configured in, so the basket's place in the row doesn't matter. The lower bound allows a
        // slight sink below zero.
        EXPECT_LT(y, gp().GameConfig.BasketSpawnPos.y);
        EXPECT_GT(y, -0.05f);
    }
}

TEST_F(BasketManagerTest, AnEmptyBasketCanBeSelectedAndShakesAtATouchOnTheOpenBox) {
    // Basket 2 is the one whose level count is 0, so it has nothing to place although it can still
    // be selected.
    ASSERT_TRUE(player.ReadyToDrop(2));
    BasketController* empty = player.Basket(2);
    ASSERT_EQ(row().selectedBasket.get(), empty);
    journal.Mark();
    player.Down(player.CellPoint(1, 1));
    player.Frames(3);
    // The Euler angles are in radians and their length is compared with a small threshold, so a
    // tilt about whichever axis counts as shaking.
    EXPECT_GT(glm::length(glm::eulerAngles(empty->transform().localRotation())), 1e-3) << "the basket shakes";
    player.Up(player.CellPoint(1, 1));
    player.Seconds(empty->ShakeDura + 0.05f);
    EXPECT_NEAR(glm::angle(empty->transform().localRotation()), 0, 1e-3) << "untilted after the shake";
    EXPECT_TRUE(empty->isOn) << "and still selected";
    EXPECT_EQ(LevelManager::Instance->CompletedCount, 0);
}

TEST_F(BasketManagerTest, EachBasketHasAStrippedHiddenGhostOfItsPlacedGood) {
    // The map is keyed by the placed good's template object, not by basket; the three baskets have
    // three different goods, so there are three entries.
    ASSERT_EQ(row().m_wrongObjs.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const GameObject* placed = player.Basket(i)->BasketObject->correspondingObject.object();
        auto it = row().m_wrongObjs.find(placed);
        ASSERT_NE(it, row().m_wrongObjs.end());
        GameObject& ghost = it->second->gameObject();
        EXPECT_EQ(ghost.name(), "wrong obj - " + player.Basket(i)->BasketObject.name());
        EXPECT_FALSE(ghost.activeSelf());
        std::vector<Collider*> colliders;
        std::vector<Rigidbody*> bodies;
        std::vector<Behaviour*> scripts;
        // The ghost is inactive, so the search has to include inactive objects; otherwise the
        // empty results for colliders and bodies would prove nothing.
        ghost.GetComponentsInChildren(colliders, true);
        ghost.GetComponentsInChildren(bodies, true);
        ghost.GetComponentsInChildren(scripts, true);
        EXPECT_TRUE(colliders.empty());
        EXPECT_TRUE(bodies.empty());
        ASSERT_EQ(scripts.size(), 1u);
        EXPECT_NE(dynamic_cast<WrongObject*>(scripts[0]), nullptr);
        std::vector<MeshRenderer*> renderers;
        ghost.GetComponentsInChildren(renderers, true);
        // Guards the loop below, which would pass without checking a thing if no renderer were
        // found.
        ASSERT_FALSE(renderers.empty());
        for (MeshRenderer* r : renderers) EXPECT_EQ(r->sharedMaterial(), gp().GameConfig.WrongObjectMat);
    }
    // Shown under a parent for the configured time; unknown templates have none.
    GameObject* parent = GameObject::Create("Parent");
    const GameObject* placed = player.Basket(0)->BasketObject->correspondingObject.object();
    GameObject* shown = row().SpawnWrongObject(placed, &parent->transform());
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_EQ(shown->transform().parent(), &parent->transform());
    player.Seconds(gp().GameConfig.WrongObjectShowDura + 0.05f);
    EXPECT_FALSE(shown->activeSelf());
    // The parent object serves here as a key that is not in the map, and the lookup answers with
    // null instead of a ghost.
    EXPECT_EQ(row().SpawnWrongObject(parent, &parent->transform()), nullptr);
}

TEST_F(BasketManagerTest, TheSettledOrderIsTheDistanceFromAPointFiveUnitsAboveTheBasket) {
    BasketController* b = player.Basket(0);
    // The reference point follows the basket's own up axis, so it stays above the opening even if
    // the basket is tilted.
    const Vector3 r = b->transform().position() + 5.0f * glm::normalize(b->transform().up());
    for (auto& g : b->BasketObjects) {
        const auto* c = g->gameObject().GetComponentInChildren<Collider>();
        ASSERT_NE(c, nullptr);
        const Vector3 d = c->ClosestPoint(r) - r;
        // CustomData holds the squared distance to the nearest point of the good's collider, not
        // to its centre. A good whose surface comes within 4 units of the point gets 16, one at
        // 4.5 gets 20.25, and the smaller value sorts first as nearer the top.
        EXPECT_NEAR(g->CustomData, glm::dot(d, d), 1e-4);
        EXPECT_EQ(g->gameObject().name(), b->BasketObject.name());
        EXPECT_EQ(g->transform().parent(), &b->transform());
    }
}

TEST_F(BasketManagerTest, ADeselectedBasketTurnsBackToItsRestAngles) {
    const GameConfig& cfg = gp().GameConfig;
    BasketController* b = player.Basket(1);
    const Quaternion rest = b->transform().localRotation();
    player.Tap(player.BasketPoint(1));
    player.Seconds(cfg.BasketScaleUpDownDura + 0.05f);
    // The inverse of the rest rotation times the current one is the turn away from rest, and its
    // angle in radians is a single number that avoids comparing Euler angles that may wrap.
    EXPECT_GT(glm::angle(glm::inverse(rest) * b->transform().localRotation()), 0.05f);
    player.Tap(player.BasketPoint(1));
    player.Seconds(cfg.BasketScaleUpDownDura + 0.05f);
    EXPECT_NEAR(glm::angle(glm::inverse(rest) * b->transform().localRotation()), 0, 1e-3);
}

TEST_F(BasketManagerTest, SelectingLeavesEraseModeThenTellsTheGuideAndScrollingTellsItToo) {
    ASSERT_NE(CurrentHud(), nullptr);
    ASSERT_NE(CurrentGuide(), nullptr);
    // Enters erase mode through the HUD's own handler instead of setting the flag, so the button's
    // path is covered as well.
    CurrentHud()->OnClickUndo();
    ASSERT_TRUE(LevelManager::Instance->IsEraseMode);
    player.Tap(player.BasketPoint(0));
    EXPECT_FALSE(LevelManager::Instance->IsEraseMode);
    EXPECT_TRUE(CurrentGuide()->m_hasSelectBasket);
    // A tap on the selected basket deselects it and leaves erase mode off.
    ASSERT_TRUE(BasketManager::Instance->selectedBasket);
    player.Tap(player.BasketPoint(0));
    EXPECT_FALSE(BasketManager::Instance->selectedBasket);
    EXPECT_FALSE(LevelManager::Instance->IsEraseMode);

    // The taps so far must not have counted as scrolling, so the swipe that follows is what sets
    // the flag.
    EXPECT_FALSE(CurrentGuide()->m_hasScrollBasketList);
    player.Swipe(player.RowPoint(0), player.RowPoint(0.5f), 4);
    EXPECT_TRUE(CurrentGuide()->m_hasScrollBasketList);
}

TEST_F(BasketManagerTest, RefilledGoodsFallForTheSpawnTimeThenFreeze) {
    BasketController* b = player.Basket(1);
    const GameConfig& cfg = gp().GameConfig;
    // The count must be set before SpawnOn, which drops that many goods. The basket booted with 2,
    // so 3 also shows that the new count was used.
    b->InLevelCount = 3;
    b->SpawnOn(BasketData{}, LevelManager::Instance->baseboxGrids[0].get());
    ASSERT_EQ(b->BasketObjects.size(), 3u);
    for (auto& g : b->BasketObjects) {
        // Read before a frame has passed, so the goods are still at the drop height, scattered in
        // x and z within the configured distances.
        const Vector3 p = g->transform().localPosition();
        EXPECT_LE(std::abs(p.x), cfg.BasketSpawnXDist);
        EXPECT_LE(std::abs(p.z), cfg.BasketSpawnZDist);
        EXPECT_FLOAT_EQ(p.y, cfg.BasketSpawnPos.y);
        EXPECT_FALSE(g->rigidbody->isKinematic());
    }
    // Stops two frames at 60 per second before the spawn time ends; the four frames after it then
    // carry the pile past the moment it freezes.
    player.Seconds(cfg.BasketSpawnPosDura - 2.0f / 60);
    EXPECT_FALSE(b->BasketObjects[0]->rigidbody->isKinematic()) << "still falling";
    player.Frames(4);
    for (auto& g : b->BasketObjects) EXPECT_TRUE(g->rigidbody->isKinematic());
    // Counts what is really under the basket and not what its list says: old goods left behind
    // would make this 3 + 2 = 5.
    std::vector<BasketObject*> inBasket;
    b->gameObject().GetComponentsInChildren(inBasket, true);
    EXPECT_EQ(inBasket.size(), 3u) << "the goods that were in the basket went";
}

TEST_F(BasketManagerTest, AGoodThrownOverAWallWhileThePileSettlesGoesBackOntoIt) {
    BasketController* b = player.Basket(0);
    const GameConfig& cfg = gp().GameConfig;
    b->InLevelCount = 4;
    b->SpawnOn(BasketData{}, LevelManager::Instance->baseboxGrids[0].get());
    // Two frames in, the goods are still falling under physics, so the stray is displaced before
    // the pile settles and freezes.
    player.Frames(2);
    // Beside the basket, towards the camera, as the pile's push sometimes throws one.
    BasketObject& stray = *b->BasketObjects[3];
    // The reference is bound to the good and not to slot 3, so it still names the stray after
    // settling reorders the list.
    stray.transform().SetLocalPosition({-1.2f, 0.2f, 0.1f});
    player.Seconds(cfg.BasketSpawnPosDura + 0.1f);

    // Half the collider's size gives the basket's extents in its local space, the space the goods'
    // local positions are in.
    const Vector3 half = b->GetComponent<BoxCollider>()->size() * 0.5f;
    float highest = -1e9f;
    for (auto& g : b->BasketObjects) {
        const Vector3 p = g->transform().localPosition();
        EXPECT_LE(std::abs(p.x), half.x);
        EXPECT_LE(std::abs(p.z), half.z);
        // The stray is left out of the maximum, because it is compared with the rest of the pile
        // below.
        if (g.get() != &stray) highest = std::max(highest, p.y);
    }
    const Vector3 back = stray.transform().localPosition();
    EXPECT_LE(std::abs(back.x), cfg.BasketSpawnXDist) << "over the spot goods are dropped on";
    EXPECT_LE(std::abs(back.z), cfg.BasketSpawnZDist);
    EXPECT_GT(back.y, highest) << "on top of the pile";
    // The stray began at index 3 and ends at the front, so the order is worked out after it has
    // been put back.
    EXPECT_EQ(b->BasketObjects.front().get(), &stray) << "the top of the pile leaves first";
}

}  // namespace
