// Building a level from its record, progress with the early-finish offer and the win, and the level
// list repeating after its end.
#include <gtest/gtest.h>

#include <string>

#include "GridFixture.h"
#include "app/AssetLoader.h"
#include "gameplay/FridgeConroller.h"
#include "gameplay/Level.h"
#include "platform/core/Camera.h"
#include "platform/motion/Tween.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "screens/GameScreen.h"
#include "screens/UIManager.h"

using namespace pw;
using pw::test::GridFixture;

namespace {

// Two baskets of 3 and 4 goods around one box; `levels` copies of it make the list.
std::string LevelList(int count) {
    std::string levels;
    // Ids run from "1" to `count`, so the record at index i has id i + 1. The tests read the id to
    // tell which of the otherwise equal records was built.
    for (int i = 0; i < count; ++i) {
        // The comma goes before each record but the first, since JSON allows none after the last.
        if (i) levels += ",";
        levels += R"({ "id": ")" + std::to_string(i + 1) + R"(",
          "BoxDatas": [ { "Prefab": "T/Box", "TransformData": {
              "position": [1, 2, 3], "euler": [0, 90, 0], "scale": [2, 2, 2] } } ],
          "BasketObjects": [
            { "BasketObject": "T/Apple", "CorrespondingObjectLevelCount": 3 },
            { "BasketObject": "T/Juice", "CorrespondingObjectLevelCount": 4 } ] })";
    }
    // The template names here must match the ones the records use. The box template has its own
    // position, (0, 0, -3), which differs from the record's (1, 2, 3), so a test can tell which of
    // the two was applied.
    return R"({
      "templates": {
        "goods": { "T/Apple": { "XSize": 1 }, "T/Juice": { "XSize": 2 } },
        "boxes": { "T/Box": { "sizeX": 3, "sizeY": 3, "sizeZ": 2, "gridSize": 0.33, "position": [0, 0, -3] } },
        "baskets": { "T/Basket": {} },
        "pieces": { "T/Fridge": {} }
      },
      "defaults": { "LevelPrefab": "T/Fridge", "BasketPrefab": "T/Basket" },
      "levels": [ )" +
           levels + "] }";
}

// Adds to the grid fixture what building a level and offering the early finish touch: row spacing,
// a camera and a HUD button. The level manager is still disabled here, so tests call LoadLevel
// themselves unless they enable it.
class LevelManagerTest : public GridFixture {
protected:
    LevelManagerTest() {
        game->GameConfig.BasketMargin = 0.8f;
        game->GameConfig.BasketLocalDist = 0.25f;
        // The z of 7 is deliberately off centre: building a level must keep x and y but work out z
        // from the number of baskets.
        row->InitPos = {-2, 0.5f, 7};
        GameObject* cam = GameObject::Create("Camera");
        cam->transform().SetPosition({-5, 3, 0});
        levels->MainCamera = cam->AddComponent<Camera>();
        // Set by hand because the manager's start, which records the camera pose, does not run
        // while it is disabled. A rebuild puts the camera back here.
        levels->m_mainCamPos = {-5, 3, 0};
        // The HUD, for the early-finish button.
        ui = GameObject::Create("UI")->AddComponent<UIManager>();
        hud = ui->gameObject().CreateChild("HUD")->AddComponent<GameScreen>();
        next = hud->gameObject().CreateChild("Next")->AddComponent<Button>();
        hud->BtnNext = next;
        ui->GameScreen = hud;
    }
    void UseLevels(int count) {
        auto r = AssetLoader::ParseLevels(LevelList(count), "test.json", engine.templates());
        // A failed ASSERT leaves only this helper, not the calling test, so the list would stay
        // unset and the test's own LoadLevel check would fail next.
        ASSERT_TRUE(r) << r.error;
        levels->rewardedAllLeves = *r.value;
    }
    // Reads the button's own active flag, so hiding a parent alone would not count as withdrawing
    // the offer.
    bool Offered() const { return next->gameObject().activeSelf(); }

    UIManager* ui = nullptr;
    GameScreen* hud = nullptr;
    Button* next = nullptr;
};

TEST_F(LevelManagerTest, BuildsBoxesBasketsAndGoodsFromTheRecord) {
    UseLevels(1);
    ASSERT_TRUE(levels->LoadLevel(1));
    ASSERT_TRUE(levels->Level);
    EXPECT_EQ(levels->Level->gameObject().name(), "T/Fridge");
    EXPECT_TRUE(levels->fridgeController);
    // Compares pointers: the manager must hold the list's own record, not an equal copy.
    EXPECT_EQ(levels->LevelData, levels->rewardedAllLeves->Levels[0]);

    ASSERT_EQ(levels->baseboxGrids.size(), 1u);
    Transform& box = levels->baseboxGrids[0]->transform();
    EXPECT_EQ(box.parent(), &levels->transform());
    EXPECT_EQ(box.gameObject().name(), "T/Box");
    EXPECT_NEAR(glm::distance(box.position(), Vector3(1, 2, 3)), 0, 1e-5f);
    EXPECT_NEAR(box.eulerAngles().y, 90, 1e-3f);
    EXPECT_EQ(box.localScale(), Vector3(2, 2, 2));

    // Baskets along world z, the row centred on z = 0 at its start height.
    ASSERT_EQ(levels->BasketControllers.size(), 2u);
    // Two baskets 0.8 apart span 0.8, so the row starts at z = -0.4 and the baskets stand at -0.4
    // and 0.4.
    EXPECT_NEAR(glm::distance(row->transform().position(), Vector3(-2, 0.5f, -0.4f)), 0, 1e-5f);
    for (int i = 0; i < 2; ++i) {
        BasketController* b = levels->BasketControllers[i].get();
        EXPECT_EQ(b->transform().parent(), &row->transform());
        EXPECT_NEAR(glm::distance(b->transform().localPosition(), Vector3(0, 0.25f, 0.8f * i)), 0, 1e-5f);
    }
    EXPECT_EQ(levels->BasketControllers[0]->InLevelCount, 3);
    EXPECT_EQ(levels->BasketControllers[1]->GetActiveObjectCount(), 4);
    EXPECT_EQ(row->BasketControllers.size(), 2u) << "the row took over the baskets";
    EXPECT_EQ(levels->TotalCount, 7);
    EXPECT_EQ(levels->CompletedCount, 0);
}

TEST_F(LevelManagerTest, StartRecordsTheCameraPoseBuildsTheFirstLevelAndStopsTheWinParticles) {
    UseLevels(2);
    Transform& cam = levels->MainCamera->transform();
    cam.SetPosition({-4, 2.5f, 1});
    cam.SetEulerAngles({20, 90, 0});
    // Cleared so that the check below can pass only if the start wrote the camera's new position.
    levels->m_mainCamPos = {0, 0, 0};
    auto* fx = GameObject::Create("WinFx")->AddComponent<ParticleSystem>();
    fx->Play();
    levels->WinFx = fx;

    // Enabling lets the start run in the next frame, hence the step before the checks.
    levels->SetEnabled(true);
    engine.Step();
    EXPECT_NEAR(glm::distance(levels->m_mainCamPos, Vector3(-4, 2.5f, 1)), 0, 1e-5f);
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(levels->m_mainCamRot, cam.rotation())), 1, 1e-5f);
    EXPECT_TRUE(fx->isStopped());
    ASSERT_TRUE(levels->LevelData) << "the game controller built the first level";
    EXPECT_EQ(levels->LevelData->id, "1");

    // A rebuild also stops the particles of a win.
    fx->Play();
    ASSERT_TRUE(levels->LoadLevel(2));
    EXPECT_TRUE(fx->isStopped());
}

TEST_F(LevelManagerTest, ARebuildReplacesTheLevelAndResetsItsState) {
    UseLevels(1);
    ASSERT_TRUE(levels->LoadLevel(1));
    // These references are kept aside because the rebuild refills the manager's fields. They turn
    // null once their objects are destroyed, which is checked at the end.
    Ref<Level> oldPiece = levels->Level;
    Ref<BaseBoxGrid> oldBox = levels->baseboxGrids[0];
    Ref<BasketController> oldBasket = levels->BasketControllers[0];
    levels->ActiveBox = oldBox->BoxConroller;
    levels->IsEraseMode = true;
    levels->CompletedCount = 5;
    // The win sequence's camera move is under way.
    Camera* cam = levels->MainCamera.get();
    // The move lasts 2 seconds and 30 frames are about half a second, so it is still running at
    // the rebuild. If it survived, the 30 frames after the rebuild would carry the camera away
    // again.
    Tween::Move(cam->transform(), {-9, 9, 9}, 2);
    engine.Frames(30);
    ASSERT_NE(cam->transform().position(), Vector3(-5, 3, 0));

    ASSERT_TRUE(levels->LoadLevel(1));
    engine.Frames(30);
    EXPECT_EQ(cam->transform().position(), Vector3(-5, 3, 0)) << "back at the start pose, the move stopped";
    EXPECT_FALSE(levels->ActiveBox);
    EXPECT_FALSE(levels->IsEraseMode);
    EXPECT_EQ(levels->CompletedCount, 0);
    EXPECT_EQ(levels->baseboxGrids.size(), 1u);
    EXPECT_EQ(levels->BasketControllers.size(), 2u);
    // Destroyed objects go away only at the flush, so the old references and the child counts are
    // checked after it.
    engine.FlushDestroyed();
    EXPECT_FALSE(oldPiece);
    EXPECT_FALSE(oldBox);
    EXPECT_FALSE(oldBasket);
    EXPECT_TRUE(levels->Level);
    // The one child is the new box; a leftover from the first build would make it two.
    EXPECT_EQ(levels->transform().childCount(), 1);
    EXPECT_EQ(row->transform().childCount(), 2);
}

TEST_F(LevelManagerTest, TheLevelListRepeatsAfterItsEnd) {
    AllLevels list;
    for (int i = 0; i < 10; ++i) list.Levels.push_back(std::make_shared<LevelData>());
    struct Case {
        int level, entry;
    } cases[] = {{1, 0}, {9, 8}, {10, 9}, {11, 0}, {21, 0}, {0, 9}};
    // The entry is (level - 1) wrapped to the list size: with 10 records, level 11 gives 10, which
    // wraps to 0. Level 0 gives -1, which must wrap to the last entry, 9, where a plain C++
    // remainder would stay negative.
    for (const Case& c : cases) EXPECT_EQ(list.IndexFor(c.level), c.entry) << "level " << c.level;
    // An empty list has no entry to wrap to, so the answer is -1.
    EXPECT_EQ(AllLevels{}.IndexFor(1), -1);

    // Three records played at levels 1, 4 and 7 show the first record each time.
    UseLevels(3);
    for (int level : {1, 4, 7}) {
        ASSERT_TRUE(levels->LoadLevel(level));
        EXPECT_EQ(levels->LevelData->id, "1") << "level " << level;
    }
    ASSERT_TRUE(levels->LoadLevel(3));
    EXPECT_EQ(levels->LevelData->id, "3");
}

TEST_F(LevelManagerTest, AnUnusableListBuildsNothing) {
    // No list has been set yet, so this covers the missing list; the next call covers a list whose
    // only entry is a plain BaseLevel.
    EXPECT_FALSE(levels->LoadLevel(1));
    auto list = std::make_shared<AllLevels>();
    list->Levels.push_back(std::make_shared<BaseLevel>());
    levels->rewardedAllLeves = list;
    EXPECT_FALSE(levels->LoadLevel(1));
    EXPECT_TRUE(log.Contains("not a complete level record"));
    EXPECT_FALSE(levels->Level);
}

TEST_F(LevelManagerTest, TheFirstStarOffersAnEarlyFinishAndTheLastGoodWins) {
    UseLevels(1);
    ASSERT_TRUE(levels->LoadLevel(1));
    // Hidden first, so that a visible button can only come from a placement.
    next->gameObject().SetActive(false);
    // 7 goods, first threshold 0.5: 3/7 < 0.5 <= 4/7. The last good wins, and the win hides the
    // play controls, the offer with them.
    const bool offered[] = {false, false, false, true, true, true, false};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(game->GameState, GameState::Hall) << "not won before the last good";
        levels->OnPlaceObject();
        EXPECT_EQ(Offered(), offered[i]) << "after placement " << i + 1;
        EXPECT_NEAR(levels->GetProgress(), (i + 1) / 7.0f, 1e-6f);
    }
    EXPECT_EQ(game->GameState, GameState::Result);

    // Erasing below the threshold withdraws the offer again.
    levels->CompletedCount = 4;
    levels->OnEraseObject();
    EXPECT_FALSE(Offered());
    EXPECT_EQ(levels->CompletedCount, 3);
}

// The ratio is clamped: 6 of 4 would be 1.5 and gives 1, -1 of 4 would be -0.25 and gives 0. A
// total of zero must give 0 rather than divide.
TEST_F(LevelManagerTest, ProgressStaysInRange) {
    levels->TotalCount = 0;
    EXPECT_EQ(levels->GetProgress(), 0) << "a level without goods";
    levels->TotalCount = 4;
    levels->CompletedCount = 6;
    EXPECT_EQ(levels->GetProgress(), 1);
    levels->CompletedCount = -1;
    EXPECT_EQ(levels->GetProgress(), 0);
}

TEST_F(LevelManagerTest, ClosingTheOpenBoxClearsIt) {
    // MakeGrid also opens the box: it sets ActiveBox and both flags, which closing must undo.
    BaseBoxGrid* g = MakeGrid(2, 2, 1);
    ASSERT_TRUE(levels->ActiveBox);
    levels->InActiveBox();
    EXPECT_FALSE(levels->ActiveBox);
    EXPECT_FALSE(g->BoxConroller->IsBoxActive);
    EXPECT_FALSE(g->BoxConroller->IsReady);
    levels->InActiveBox();  // nothing open: nothing happens
}

}  // namespace
