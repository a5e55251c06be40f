// The win sequence: what moves when, how long it takes from the winning placement to the
// level-complete screen, and the raise of the reached level at its very end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSceneTest.h"
#include "app/UiQuery.h"
#include "gameplay/BasketManager.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/MainScreen.h"
#include "screens/SkinReward.h"
#include "screens/SuccScreen.h"
#include "screens/UIManager.h"

using namespace pw;
using namespace pw::test;

namespace {

// One good wins the level.
constexpr const char* kOneGood = R"({
  "defaults": { "LevelPrefab": "Level/Fridge", "BasketPrefab": "Basket/Default" },
  "levels": [ {
    "id": "one",
    "BoxDatas": [ { "Prefab": "Box/3x3x2", "TransformData": { "position": [0, 1.0, 0], "euler": [0, 90, 0] } } ],
    "BasketObjects": [ { "BasketObject": "Good/Apple", "CorrespondingObjectLevelCount": 1 } ] } ]
})";

class WinSequenceTest : public GameSceneTest {
protected:
    void SetUp() override {
        UseLevels(kOneGood);
        // Level 7 is one of the skin reward's levels; the sequence's own timing is measured without it.
        assets.config.SkinRewardLevels.clear();
        Boot(7);
        Settle();
    }
    // Opens the door and the box, selects the basket and places its only good; returns the game
    // time of the winning placement.
    float PlayToTheWin() {
        EXPECT_TRUE(player.ReadyToDrop());
        player.Down(player.CellPoint(1, 1));
        const float wonAt = engine.time().time;
        EXPECT_EQ(gp().GameState, GameState::Result) << "the last placement wins";
        player.Up(player.CellPoint(1, 1));
        return wonAt;
    }
    int Reached() { return Game::User().LevelNum(); }
};

TEST_F(WinSequenceTest, TheLevelCompleteScreenOpensThreePointTwoSecondsPlusTheBoxFlightAfterTheWin) {
    const GameConfig& cfg = gp().GameConfig;
    const float travel = player.Box(0)->travelDuration;
    const float expected = cfg.BasketScaleUpDownDura + travel + 0.2f + cfg.FinishFxDelay + cfg.FinishWait;
    ASSERT_NEAR(expected, 3.2f + travel, 1e-5) << "shipped timings are the defaults";
    const float wonAt = PlayToTheWin();
    EXPECT_TRUE(journal.Effect(test::kLightShake) > 0);
    EXPECT_EQ(Reached(), 7);

    ASSERT_TRUE(player.Until([this] { return Reached() == 8; }, 600));
    const float raisedAt = engine.time().time;
    EXPECT_NE(SuccScreen::Instance, nullptr) << "opened in the same frame as the raise";
    // Each of the five waits may end up to a frame late.
    EXPECT_GE(raisedAt - wonAt, expected - 1e-3f);
    EXPECT_LE(raisedAt - wonAt, expected + 5.5f / 60);
    EXPECT_EQ(gp().CurrentLevel(), 7) << "the won level's number stays until the next build";
    EXPECT_EQ(gp().ResetCount, 0);
}

TEST_F(WinSequenceTest, TheStageEmptiesInOrderAndTheCameraEndsAtTheFinishPose) {
    const GameConfig& cfg = gp().GameConfig;
    LevelManager& lm = *LevelManager::Instance;
    BasketController* basket = player.Basket(0);
    PlayToTheWin();
    // First the selected basket goes back to rest.
    EXPECT_FALSE(basket->isOn);
    EXPECT_FALSE(BasketManager::Instance->selectedBasket);
    player.Seconds(cfg.BasketScaleUpDownDura + 0.05f);
    // Then the box flies back (it stays the level's active box until the next build).
    EXPECT_FALSE(player.Box(0)->IsBoxActive);
    EXPECT_EQ(lm.ActiveBox.get(), player.Box(0));
    player.Seconds(player.Box(0)->travelDuration + 0.2f + cfg.FinishFxDelay + 0.05f);
    ASSERT_TRUE(lm.WinFx);
    EXPECT_TRUE(lm.WinFx->isPlaying());
    player.Seconds(cfg.FinishCamDura);
    Transform& cam = lm.MainCamera->transform();
    EXPECT_NEAR(glm::length(cam.position() - cfg.FinishCamPos), 0, 1e-3);
    EXPECT_NEAR(glm::angle(glm::inverse(cam.rotation()) * glm::normalize(cfg.FinishCamRot)), 0, 1e-3);
    EXPECT_NEAR(glm::length(BasketManager::Instance->transform().position() - cfg.FinishBasketManagerPos), 0,
                1e-3);
    EXPECT_NEAR(glm::angle(lm.fridgeController->transform().localRotation()), 0, 1e-3) << "door shut";
    EXPECT_TRUE(lm.fridgeController->closeParticle->activeSelf());
    EXPECT_TRUE(lm.fridgeController->isDoorOpened) << "stays set until a new piece comes";
}

TEST_F(WinSequenceTest, TheSkinRewardSceneHoldsTheEndOfTheSequence) {
    PlayToTheWin();
    player.Seconds(3);
    gp().ShowSkinReward();
    EXPECT_FALSE(UIManager::Instance->gameObject().activeSelf());
    // The scene's popup fills its bar for about 1.35 s (level 7 offers nothing, then it closes the
    // scene itself); the sequence, due by now, holds meanwhile.
    player.Seconds(1.2f);
    EXPECT_EQ(Reached(), 7);
    EXPECT_EQ(SuccScreen::Instance, nullptr);
    gp().CloseSkinReward();
    EXPECT_TRUE(UIManager::Instance->gameObject().activeSelf());
    player.Frames(2);
    EXPECT_EQ(Reached(), 8);
}

TEST_F(WinSequenceTest, OnASkinRewardLevelThePopupComesFirstThenTheLevelCompleteScreen) {
    gp().GameConfig.SkinRewardLevels = {7};
    PlayToTheWin();
    auto popup = [this] {
        for (Scene* sc : engine.scenes().AllScenes())
            for (GameObject* root : sc->GetRootGameObjects())
                if (root->GetComponentInChildren<SkinReward>()) return true;
        return false;
    };
    ASSERT_TRUE(player.Until(popup, 600)) << "the popup shows";
    EXPECT_TRUE(gp().m_ShowSkinReward);
    EXPECT_EQ(SuccScreen::Instance, nullptr);
    EXPECT_EQ(Reached(), 7);
    // Level 7 offers nothing: the bar fills a quarter and the popup makes way.
    ASSERT_TRUE(player.Until([] { return SuccScreen::Instance != nullptr; }, 600));
    EXPECT_FALSE(gp().m_ShowSkinReward);
    EXPECT_EQ(Game::User().SkinRewardProgress.Value(), 25);
    player.Frames(2);
    EXPECT_EQ(Reached(), 8);
    EXPECT_EQ(SuccScreen::Instance->LevelText->text(), "LEVEL 7");
}

TEST_F(WinSequenceTest, NextLevelBuildsTheRaisedLevelWithAFreshStage) {
    PlayToTheWin();
    ASSERT_TRUE(player.Until([this] { return Reached() == 8; }, 600));
    LevelManager& lm = *LevelManager::Instance;
    gp().NextLevel();
    EXPECT_EQ(gp().CurrentLevel(), 8);
    EXPECT_EQ(gp().GameState, GameState::Gaming);
    EXPECT_FALSE(lm.ActiveBox);
    EXPECT_FALSE(lm.fridgeController->isDoorOpened);
    EXPECT_EQ(lm.CompletedCount, 0);
    EXPECT_NEAR(glm::length(lm.MainCamera->transform().position() - GameScenes::kCameraPosition), 0, 1e-3)
        << "the camera is back at its start pose";
    EXPECT_NEAR(BasketManager::Instance->transform().position().x, GameScenes::kBasketRowPosition.x, 1e-4);
}

TEST_F(WinSequenceTest, WinningTwiceRunsOneSequence) {
    PlayToTheWin();
    gp().GameSuccess();
    ASSERT_TRUE(player.Until([this] { return Reached() == 8; }, 600));
    player.Seconds(4);
    EXPECT_EQ(Reached(), 8);
}

TEST_F(WinSequenceTest, EachStepStartsAfterItsWaitAndTheEndCallsComeInOrder) {
    const GameConfig& cfg = gp().GameConfig;
    const float travel = player.Box(0)->travelDuration;
    gp().ResetCount = 2;
    const float wonAt = PlayToTheWin();
    auto when = [this](const std::string& sound) { return journal.SoundTime(sound); };
    ASSERT_TRUE(player.Until([this] { return Reached() == 8; }, 600));
    const float frame = 1.5f / 60;
    // The box closes once the selected basket is back at rest; the door's sound comes 0.2 s after
    // the box's flight, and the door itself starts moving only after its delay.
    EXPECT_NEAR(when("box close 0.75") - wonAt, cfg.BasketScaleUpDownDura, frame);
    const float doorAt = when("fridge close 0.75");
    EXPECT_NEAR(doorAt - wonAt, cfg.BasketScaleUpDownDura + travel + 0.2f, 2 * frame);
    // The victory sound, then the level's completion and its restart count, in this order.
    const long complete = journal.SentAt("OnProgressionComplete", 7);
    ASSERT_GE(complete, 0);
    EXPECT_LT(complete, journal.SentAt("PE_ResetClickCount", 7, 2));
    ASSERT_GE(when("victory_2 1"), 0);
    // Sounds keep their time as a float: the event's time, rounded the same way, for the same frame.
    EXPECT_LE(when("victory_2 1"), static_cast<float>(journal.Events()[complete].gameTime));
    EXPECT_TRUE(log.Contains("Pass Level :7"));
}

TEST_F(WinSequenceTest, TheDoorHoldsStillThroughItsDelayThenSwingsShut) {
    const GameConfig& cfg = gp().GameConfig;
    FridgeConroller& door = *LevelManager::Instance->fridgeController;
    PlayToTheWin();
    ASSERT_TRUE(player.Until([this] { return journal.Sound("fridge close 0.75") > 0; }, 600));
    const Quaternion open = door.transform().localRotation();
    player.Seconds(cfg.FinishCloseDoorDelay - 2.0f / 60);
    EXPECT_NEAR(glm::angle(glm::inverse(open) * door.transform().localRotation()), 0, 1e-4);
    EXPECT_FALSE(door.closeParticle->activeSelf());
    player.Seconds(door.doorOpenDuration + 4.0f / 60);
    EXPECT_NEAR(glm::angle(door.transform().localRotation()), 0, 1e-3);
    EXPECT_TRUE(door.closeParticle->activeSelf());
}

}  // namespace

TEST_F(WinSequenceTest, HomeSettingsAndSkinsStopWithTheWinUntilTheNextLevel) {
    const char* const top[] = {"BtnBack", "BtnSetting", "BtnSkin"};
    std::vector<Vector2> at;
    for (const char* name : top) {
        const Result<Button*> b = UiQuery::FindButton(std::string("GameScreen/") + name);
        ASSERT_TRUE(b) << b.error;
        at.push_back((*b)->GetComponent<RectTransform>()->ScreenRect().center());
    }
    PlayToTheWin();
    player.Frames(2);
    for (size_t i = 0; i < at.size(); ++i) {
        EXPECT_FALSE(UiQuery::FindButton(std::string("GameScreen/") + top[i]))
            << top[i] << " still shows in the win sequence";
        player.Tap(at[i]);
    }
    ASSERT_TRUE(player.Until([] { return SuccScreen::Instance != nullptr; }));
    EXPECT_EQ(gp().GameState, GameState::Result);
    EXPECT_FALSE(UIManager::Instance->MainScreen->gameObject().activeInHierarchy()) << "home took the tap";
    EXPECT_EQ(engine.scenes().GetActiveScene().name(), GameScenes::kGame) << "skins opened the shop";

    gp().NextLevel();
    player.Frames(2);
    for (const char* name : top) {
        const Result<Button*> b = UiQuery::FindButton(std::string("GameScreen/") + name);
        EXPECT_TRUE(b) << b.error;
    }
}

TEST_F(WinSequenceTest, ALevelStartedDuringTheWinKeepsItsRowAndGetsNoResult) {
    PlayToTheWin();
    player.Frames(6);
    gp().Play(7);
    ASSERT_TRUE(player.Until([this] { return gp().IsStageReady(); }));
    const Vector3 row = BasketManager::Instance->transform().position();
    player.Seconds(5);
    EXPECT_LT(glm::distance(BasketManager::Instance->transform().position(), row), 1e-4f)
        << "the old win's tween moved the new row";
    EXPECT_EQ(SuccScreen::Instance, nullptr) << "the old win opened its result over the new level";
    EXPECT_EQ(gp().GameState, GameState::Gaming);
}
