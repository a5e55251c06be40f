// The game controller's level flow: boot, rebuilds, the stage-ready delay, states, failure, themes.
#include <gtest/gtest.h>

#include <algorithm>
#include "GameSceneTest.h"

#include "framework/Env.h"
#include "gameplay/HudAccess.h"
#include "gameplay/Launch.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"
#include "platform/motion/ImpulseSource.h"
#include "platform/render/RenderSettings.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "screens/UIManager.h"

using namespace pw;
using namespace pw::test;

namespace {

// There is no shared set-up: each test calls Boot itself, as some must store settings or register
// scenes before the game starts.
class GamePlayTest : public GameSceneTest {};

// Goes through the real boot scene instead of the fixture's Boot, because the waits before and
// after the game scene loads are what is measured.
TEST_F(GamePlayTest, BootSceneLoadsTheGameAndTheFirstLevelBecomesReadyAfterAFrameAndAThirdOfASecond) {
    GameScenes::Register(engine.scenes(), std::make_shared<const GameAssets>(assets));
    // Both start values differ from the expected ones, so a callback that never ran would fail the
    // checks below.
    float loadedAt = -1;
    GameState stateAtLoad = GameState::Result;
    engine.scenes().AddSceneLoaded([&](Scene& s) {
        if (s.name() != GameScenes::kGame) return;
        loadedAt = engine.time().time;
        stateAtLoad = gp().GameState;
    });
    engine.scenes().LoadSceneNow(GameScenes::kBoot);
    ASSERT_NE(Launch::Instance, nullptr);
    // 0.5 s and two frames, then the load request is carried out at the start of the next frame.
    ASSERT_TRUE(player.Until([] { return GamePlay::Instance != nullptr; }, 120));
    // The load is expected at 0.5 s plus three frames of 1/60 s, 0.55 s in all. The tolerance of
    // one and a half frames is 0.025 s, which absorbs the step at which a wait happens to end.
    EXPECT_NEAR(loadedAt, 0.5f + 3.0f / 60, 1.5f / 60);
    EXPECT_EQ(stateAtLoad, GameState::Hall);

    // In the same frame the level manager's start builds level 1 and enters Gaming; the stage is
    // ready one frame and 0.3 s later.
    EXPECT_EQ(gp().GameState, GameState::Gaming);
    const float built = engine.time().time;
    EXPECT_EQ(gp().CurrentLevel(), 1);
    EXPECT_FALSE(gp().IsStageReady());
    ASSERT_TRUE(player.Until([this] { return gp().IsStageReady(); }, 60));
    EXPECT_NEAR(engine.time().time - built, 1.0f / 60 + 0.3f, 1.5f / 60);
    // The ready level removes the boot object if it is still there.
    player.Frames(1);
    EXPECT_EQ(Launch::Instance, nullptr);
}

// The press comes before the stage is ready and must leave no trace: IsPressed stays false and the
// release does not open the door. The same tap after the delay does open it, which shows that the
// point itself was right.
TEST_F(GamePlayTest, TouchesDuringARebuildAreDroppedWithTheirDragsAndRelease) {
    Boot();
    gp().Restart();
    EXPECT_EQ(gp().GameState, GameState::Gaming);
    EXPECT_FALSE(gp().IsStageReady());
    player.Down(player.DoorPoint());
    EXPECT_FALSE(gp().IsPressed());
    player.Up(player.DoorPoint());
    EXPECT_FALSE(LevelManager::Instance->fridgeController->isDoorOpened);
    ASSERT_TRUE(player.Until([this] { return gp().IsStageReady(); }, 60));
    player.Tap(player.DoorPoint());
    EXPECT_TRUE(LevelManager::Instance->fridgeController->isDoorOpened);
}

// Counted from the first Restart, the second comes at 0.2 s and the check at about 0.4 s. The
// first wait of 0.3 s would be over by then, while the second has run for only 0.2 s. The stage
// must become ready about 0.333 s after the second.
TEST_F(GamePlayTest, ARebuildWithinTheReadyDelayOfAnotherMakesTheStageWaitForItsOwnDelay) {
    Boot();
    gp().Restart();
    player.Seconds(0.2f);
    gp().Restart();
    const float second = engine.time().time;
    player.Seconds(0.2f);
    EXPECT_FALSE(gp().IsStageReady()) << "the first rebuild's wait no longer counts";
    ASSERT_TRUE(player.Until([this] { return gp().IsStageReady(); }, 60));
    EXPECT_NEAR(engine.time().time - second, 0.3f + 2.0f / 60, 1.5f / 60);
    // The HUD starts the rebuilt level afresh: the start hint up, the bar empty.
    ASSERT_NE(CurrentHud(), nullptr);
    EXPECT_TRUE(CurrentHud()->IdleScreen->activeSelf());
    EXPECT_EQ(CurrentHud()->ProgressBar->fillAmount(), 0);
}

// Walks from Gaming to Hall, back through Revive, then to Result. Hall still counts as playing
// though it is not the game state; Result is neither playing nor open to another result.
TEST_F(GamePlayTest, StateTransitions) {
    Boot();
    EXPECT_EQ(gp().GameState, GameState::Gaming);
    EXPECT_TRUE(gp().IsGameState());
    EXPECT_TRUE(gp().IsPlaying());

    gp().EnterHallState();
    EXPECT_EQ(gp().GameState, GameState::Hall);
    EXPECT_TRUE(gp().IsPlaying());
    EXPECT_FALSE(gp().IsGameState());
    // No touch starts outside Gaming.
    player.Down(player.DoorPoint());
    EXPECT_FALSE(gp().IsPressed());
    player.Up(player.DoorPoint());

    gp().Revive();
    EXPECT_EQ(gp().GameState, GameState::Gaming);

    gp().GameFail();
    EXPECT_EQ(gp().GameState, GameState::Result);
    EXPECT_FALSE(gp().IsPlaying());
    // The result is entered once: neither a win nor another failure changes anything now.
    journal.Mark();
    gp().GameSuccess();
    gp().GameFail();
    EXPECT_EQ(gp().GameState, GameState::Result);
    // The first failure has its own events and effects. Mark sets them aside, so anything found
    // here would come from the two calls made after the result was entered.
    EXPECT_TRUE(journal.Events().empty());
    EXPECT_FALSE(journal.Effect(test::kLightShake) > 0);
}

// The touch is never released, so only entering the result can clear it. The old best of 30 is in
// place before the failure, which is when the score of 40 is compared with it and stored.
TEST_F(GamePlayTest, EnteringTheResultClearsTheTouchAndRecordsABetterScore) {
    Boot();
    player.Down(player.BackgroundPoint());
    ASSERT_TRUE(gp().IsPressed());
    gp().SetScore(40);
    Game::User().BestScore.SetValue(30);
    gp().GameFail();
    EXPECT_FALSE(gp().IsPressed());
    EXPECT_TRUE(gp().IsNewRecord);
    EXPECT_EQ(Game::User().BestScore.Value(), 40);
}

TEST_F(GamePlayTest, FailureShowsTheFailScreenAFrameAndOnePointTwoSecondsLater) {
    Boot();
    const float failedAt = engine.time().time;
    gp().GameFail();
    EXPECT_TRUE(journal.Effect("Vibrate") > 0);
    EXPECT_TRUE(gp().isRestart);
    EXPECT_TRUE(gp().IsLevelFirstFail);
    EXPECT_EQ(Game::User().LevelFailNew.Value(), 1);
    // The event sent with the fail screen serves as the sign that the wait is over: one frame plus
    // 1.2 s, about 1.217 s after the failure.
    ASSERT_TRUE(player.Until([this] { return journal.Sent("OnProgressionFailScore", 1) > 0; }, 120));
    EXPECT_NEAR(engine.time().time - failedAt, 1.0f / 60 + 1.2f, 1.5f / 60);

    // A second failure on the same reached level is not a first one.
    gp().Restart();
    EXPECT_FALSE(gp().isRestart);
    gp().GameFail();
    // The first failure left the level's number in LevelFailNew, and Restart does not clear it.
    // The per-player event therefore stays at one across both failures.
    EXPECT_FALSE(gp().IsLevelFirstFail);
    EXPECT_EQ(journal.Sent("PE_FailGamePeople", 1), 1);
}

// Level 9 is the reached one and level 3 is only played on request. Level numbers start at 1 and
// the list at 0, so level 3 is Levels[2].
TEST_F(GamePlayTest, PlayBuildsTheRequestedLevelAndRestartTheReachedOne) {
    Boot(9);
    EXPECT_EQ(gp().CurrentLevel(), 9);
    gp().Play(3);
    EXPECT_EQ(gp().CurrentLevel(), 3);
    EXPECT_EQ(LevelManager::Instance->LevelData, assets.levels->Levels[2]);
    EXPECT_EQ(gp().GameState, GameState::Gaming);
    // The first-start event belongs to the reached level only.
    EXPECT_FALSE(journal.Sent("PE_StartGamePeople", 3) > 0);
    EXPECT_EQ(journal.Sent("PE_StartGamePeople", 9), 1);
    gp().Restart();
    EXPECT_EQ(gp().CurrentLevel(), 9);
    EXPECT_EQ(journal.Sent("PE_StartGamePeople", 9), 1);
    // Two starts of level 9 are counted, at boot and at Restart; the visit to level 3 adds none.
    // The first-start event stays at one.
    EXPECT_EQ(journal.Sent("PE_StartGameTimes", 9), 2);
}

TEST_F(GamePlayTest, ReviveKeepsThePlacedGoodsAndTheProgress) {
    Boot();
    LevelManager* lm = LevelManager::Instance;
    // The count and the progress are set by hand and differ from a fresh level's, so they survive
    // only if Revive carries the level on instead of building it again.
    lm->CompletedCount = 2;
    gp().SetProgress(0.4f);
    gp().GameFail();
    gp().Revive();
    EXPECT_EQ(gp().GameState, GameState::Gaming);
    EXPECT_EQ(lm->CompletedCount, 2);
    EXPECT_FLOAT_EQ(gp().Progress(), 0.4f);
}

TEST_F(GamePlayTest, ThemeFollowsTheLevelAndAppliesItsFog) {
    Boot();
    struct Case {
        int level;
        bool changes;
        const char* theme;
    };
    // The first theme index is 0, so levels 3 to 5 change nothing at first.
    const Case cases[] = {{3, false, nullptr},  {5, false, nullptr}, {6, true, "Theme/2"},
                          {1, true, "Theme/6"}, {2, false, nullptr}, {26, true, "Theme/1"}};
    for (const Case& c : cases) {
        gp().Play(c.level);
        EXPECT_EQ(gp().ResetTheme(), c.changes) << "level " << c.level;
        if (c.theme) {
            ASSERT_NE(gp().Theme.get(), nullptr);
            EXPECT_EQ(gp().Theme->name(), c.theme);
            // The expected fog is read from the theme's own template, so the check follows the
            // theme's data when that is edited.
            const auto* env = engine.templates().Find(c.theme)->GetComponent<Env>();
            ASSERT_NE(env, nullptr);
            EXPECT_EQ(RenderSettings::fogColor(), env->FogColor) << c.theme;
        }
    }
    // The previous theme object goes when a new one comes.
    // The theme is kept across scene changes, so look in every scene.
    player.Frames(1);
    long themes = 0;
    for (Scene* s : engine.scenes().AllScenes()) {
        std::vector<GameObject*> roots = s->GetRootGameObjects();
        themes += std::count_if(roots.begin(), roots.end(),
                                [](GameObject* g) { return g->name().rfind("Theme/", 0) == 0; });
    }
    EXPECT_EQ(themes, 1);
}

// The screens are hidden and shown again within the calls themselves, while the reward scene comes
// and goes on the next frame. That is why a frame is run before each look at the scene list.
TEST_F(GamePlayTest, RewardScenesHideTheScreensAndTheCoinRewardRebuildsTheLevelWhenItCloses) {
    Boot();
    GameObject& ui = UIManager::Instance->gameObject();
    gp().ShowCoinReward();
    EXPECT_FALSE(ui.activeSelf());
    player.Frames(1);
    EXPECT_NE(engine.scenes().GetSceneByName(GameScenes::kCoinReward), nullptr);
    gp().CloseCoinReward();
    EXPECT_TRUE(ui.activeSelf());
    EXPECT_FALSE(gp().IsStageReady()) << "the level is being rebuilt";
    EXPECT_EQ(gp().GameState, GameState::Gaming);
    player.Frames(1);
    EXPECT_EQ(engine.scenes().GetSceneByName(GameScenes::kCoinReward), nullptr);
}

// The shop takes the place of the game scene, yet the controller, the level manager and the
// screens must outlive it. CloseSkinShop can then build a level again without a new boot.
TEST_F(GamePlayTest, TheShopReplacesTheScenesButTheControllerAndItsObjectsSurvive) {
    Boot();
    gp().ShowSkinShop();
    player.Frames(1);
    ASSERT_NE(engine.scenes().GetSceneByName(GameScenes::kSkin), nullptr);
    EXPECT_EQ(engine.scenes().GetSceneByName(GameScenes::kGame), nullptr);
    ASSERT_NE(GamePlay::Instance, nullptr);
    ASSERT_NE(LevelManager::Instance, nullptr);
    ASSERT_NE(UIManager::Instance, nullptr);
    // Leaving the shop scene brings the screens back, whoever had hidden them.
    UIManager::Instance->gameObject().SetActive(false);
    engine.scenes().UnloadSceneAsync(GameScenes::kSkin);
    player.Frames(1);
    EXPECT_TRUE(UIManager::Instance->gameObject().activeSelf());
    gp().CloseSkinShop();
    EXPECT_EQ(gp().GameState, GameState::Gaming);
    EXPECT_TRUE(player.Until([this] { return gp().IsStageReady(); }, 60));
}

TEST_F(GamePlayTest, SoundSettingSetsTheMasterVolumeAtStart) {
    // The setting has to be stored before Boot, since the test is about the value read at start
    // and not about a later switch.
    PlayerPrefs::SetInt("SoundEnable", 0);  // stored by an earlier run
    Boot();
    EXPECT_EQ(AudioListener::volume(), 0.0f);
}

TEST_F(GamePlayTest, CameraImpulseTakesTheTuningRecordsForce) {
    Boot();
    gp().GameConfig.ShakeForce = 4;
    gp().Shake({1, 2, 3}, {0, 0, 10});
    const ImpulseSource* src = gp().CMImpulseSource.get();
    ASSERT_NE(src, nullptr);
    EXPECT_EQ(src->impulseCount(), 1);
    // The velocity passed in has length 10 and the configured force is 4. The direction is kept
    // and the length replaced: (0, 0, 10) becomes (0, 0, 4).
    EXPECT_EQ(src->lastVelocity(), Vector3(0, 0, 4));
}

TEST_F(GamePlayTest, ASecondControllerArrivingWithAReloadedSceneRemovesItself) {
    Boot();
    GamePlay* first = GamePlay::Instance;
    GameObject* copy = GameObject::Create("GamePlay copy");
    // The reference turns empty once its object is destroyed, so it can still be tested
    // afterwards, when the plain pointer may no longer be used.
    Ref<GameObject> ref(copy);
    copy->AddComponent<GamePlay>();
    // The first controller must keep its place from the moment the second is added, not only after
    // the copy has gone a frame later.
    EXPECT_EQ(GamePlay::Instance, first);
    player.Frames(1);
    EXPECT_FALSE(ref) << "the second copy destroyed its own object";
    EXPECT_EQ(GamePlay::Instance, first);
}

TEST_F(GamePlayTest, StartOpensAndDropsTheSettingsScreenAndReportsTheEntryOnce) {
    Boot();
    player.Frames(1);
    Transform* top = UIManager::Instance->Top.get();
    ASSERT_NE(top, nullptr);
    // An empty Top shows that the settings screen opened at start has gone again, leaving nothing
    // over the game.
    EXPECT_EQ(top->childCount(), 0);
    EXPECT_EQ(journal.Sent("DE_Enter"), 1);
}

TEST_F(GamePlayTest, EachLevelStartCountsAPlayAndReportsTheStartBeforeItsTimes) {
    Boot();
    const int plays = Game::User().CurrentPlayCount;
    journal.Mark();
    gp().Restart();
    EXPECT_EQ(Game::User().CurrentPlayCount, plays + 1);
    std::vector<std::vector<std::string>> sent;
    for (const AnalyticsEvent& e : journal.Events()) sent.push_back(e.texts);
    const std::vector<std::vector<std::string>> want = {{"game", "level", "1"}, {"game", "times", "1"}};
    // Comparing the whole lists checks the order and also that nothing else was sent. Mark has set
    // aside the events of the boot, so these two belong to the Restart alone.
    EXPECT_EQ(sent, want)
        << "the start, then its times; the first start of level 1 was reported at boot already";
}

TEST_F(GamePlayTest, TheReadyLevelShowsTheHudStartsTheGuideAndHidesTheLoadingCover) {
    Boot();
    GameObject* cover = UIManager::Instance->LoadingScreen.get();
    ASSERT_NE(cover, nullptr);
    // Switched on by hand to stand for a loading phase. It must last through the Restart call and
    // be hidden by the ready level, not by the start of the rebuild.
    cover->SetActive(true);
    journal.Mark();
    gp().Restart();
    EXPECT_TRUE(cover->activeSelf()) << "the cover stays until the level is ready";
    ASSERT_TRUE(player.Until([this] { return gp().IsStageReady(); }, 60));
    ASSERT_NE(CurrentGuide(), nullptr);
    EXPECT_TRUE(CurrentHud()->IdleScreen->activeSelf());
    EXPECT_FALSE(CurrentGuide()->CurrentHint().empty()) << "level 1's guide starts with the level";
    EXPECT_FALSE(cover->activeSelf());
}

TEST_F(GamePlayTest, EnteringTheResultEndsTheGuideAndShowsTheResultLayout) {
    Boot();
    ASSERT_NE(CurrentGuide(), nullptr);
    // The hint has to be visible first, or its absence after the failure would prove nothing.
    EXPECT_TRUE(CurrentGuide()->IsHintVisible());
    gp().GameFail();
    EXPECT_FALSE(CurrentGuide()->IsHintVisible());
}

// The boot component alone, with an empty game scene: nothing else removes it.
TEST(LaunchTest, LoadsTheGameSceneAndClosesItselfAfterItsOwnWaits) {
    Engine engine;
    LogCapture log;
    float loadedAt = -1;
    engine.scenes().Register("Boot", [](Scene&) { GameObject::Create("Launch")->AddComponent<Launch>(); });
    engine.scenes().Register("Game", [](Scene&) {});
    engine.scenes().AddSceneLoaded([&](Scene& s) {
        if (s.name() == "Game") loadedAt = engine.time().time;
    });
    engine.scenes().LoadSceneNow("Boot");
    Launch* boot = Launch::Instance;
    ASSERT_NE(boot, nullptr);
    Ref<GameObject> obj(&boot->gameObject());
    // A second boot component removes itself.
    Ref<GameObject> second(GameObject::Create("Launch 2"));
    second->AddComponent<Launch>();
    EXPECT_EQ(Launch::Instance, boot);
    // Steps until the boot component gives up its Instance, with 120 frames, or 2 s, as the limit.
    // The expected end is at about 1.08 s: 0.55 s to the load, then two frames and 0.5 s.
    for (int i = 0; i < 120 && Launch::Instance; ++i) engine.Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(Launch::Instance, nullptr);
    EXPECT_NEAR(loadedAt, 0.5f + 3.0f / 60, 1.5f / 60);
    EXPECT_NEAR(engine.time().time - loadedAt, 2.0f / 60 + 0.5f, 1.5f / 60);
    // Instance is cleared before the object itself is gone, so one more step is needed for the
    // reference to turn empty.
    engine.Step();
    EXPECT_FALSE(obj) << "the boot object survived the load and then went";
}

}  // namespace
