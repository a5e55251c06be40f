// The flows between levels played through the console only, on the real game scene with a
// scriptable ad network: a win taken with the video reward (coins land, the ranking climbs, the next
// level starts), and a dead end that fails the level, revived back into erase mode by video.
#include <gtest/gtest.h>

#include "app/Console.h"
#include "app/GameCommands.h"
#include "app/GameConsoleHost.h"
#include "gameplay/GameSceneTest.h"
#include "support/ConsoleMoves.h"
#include "support/FakeAdNetwork.h"

using namespace pw;
using namespace pw::test;
using Json = nlohmann::ordered_json;

namespace {

// One box of 3 x 2 cells, an apple and a pizza box (2 x 2): an apple in a middle column leaves the
// pizza box nowhere to go.
constexpr const char* kDeadEnd = R"({
  "defaults": { "LevelPrefab": "Level/Fridge", "BasketPrefab": "Basket/Default" },
  "levels": [ {
    "id": "dead-end",
    "BoxDatas": [ { "Prefab": "Box/3x2x1", "TransformData": { "position": [0, 0.08, 0], "euler": [0, 90, 0] } } ],
    "BasketObjects": [ { "BasketObject": "Good/Apple", "CorrespondingObjectLevelCount": 1 },
                       { "BasketObject": "Good/Pizza", "CorrespondingObjectLevelCount": 1 } ] } ]
})";

class BetweenLevelsPlayTest : public GameSceneTest {
protected:
    void Start(const char* levels) {
        UseLevels(levels);
        Boot();
        Settle();
        // The scene's ad layer has no networks here: one scriptable network instead.
        if (Ads::Instance) Destroy(&Ads::Instance->gameObject());
        engine.Step();
        std::vector<FakeAdNetwork*> made;
        MakeFakeAds({Advertiser::AdMob},
                    {AdPlacement::Coin, AdPlacement::Revive, AdPlacement::SkipReward, AdPlacement::Retry},
                    &made);
        net = made.at(0);
        net->rewardedReady = true;
        net->rewarded = FakeAdNetwork::Mode::Serve;
        RegisterGameCommands(console, host);
    }
    Json Run(const std::string& line) {
        Json j = Json::parse(console.Execute(line));
        EXPECT_TRUE(j.value("ok", false)) << line << ": " << j.dump();
        return j;
    }
    void RunAll(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) Run(line);
    }
    /// The widget `name` of `screen` in the `ui` answer, or null.
    Json Widget(const std::string& screen, const std::string& name) {
        const Json widgets = Run("ui " + screen)["widgets"];
        for (const Json& w : widgets)
            if (w["name"] == name) return w;
        return nullptr;
    }

    FakeAdNetwork* net = nullptr;
    GameConsoleHost host{[this] { engine.Step(); }};
    Console console{host};
};

TEST_F(BetweenLevelsPlayTest, ADeadEndFailsAndAVideoReviveReturnsToTheAttemptInEraseMode) {
    Start(kDeadEnd);
    RunAll(ReadyToDropLines());
    Run("tap cell:0:1:0");
    EXPECT_EQ(Run("state")["completed"], 1);
    Run("wait 1.5");
    const Json revive = Widget("FailScreen", "BtnRevive");
    ASSERT_FALSE(revive.is_null()) << "the dead end opened the fail screen";
    EXPECT_EQ(revive["interactable"], true);
    EXPECT_EQ(Run("state")["state"], "Result");

    Run("click FailScreen/BtnRevive");
    Run("frames 10");
    const Json s = Run("state");
    EXPECT_EQ(s["state"], "Gaming");
    EXPECT_EQ(s["completed"], 1) << "the same attempt";
    EXPECT_EQ(s["eraseMode"], true) << "back with undo on";
    Run("wait 0.5");
    Run("tap cell:0:1:0");  // on the apple
    EXPECT_EQ(Run("state")["completed"], 0) << "the apple went back";
}

// Past the first star a dead end is no failure: the player is told that nothing else fits and
// the ways on (finish, or undo), until they undo.
TEST_F(BetweenLevelsPlayTest, ADeadEndPastTheFirstStarSaysSoAndPointsAtFinishOrUndo) {
    assets.config.StarsProgress = {0.5f, 0.75f, 1.0f};  // the apple alone reaches the first star
    Start(kDeadEnd);
    RunAll(ReadyToDropLines());
    Run("tap cell:0:1:0");
    Run("wait 1.5");
    EXPECT_EQ(Run("state")["state"], "Gaming") << "a star was reached: no failure";
    const Json hint = Widget("GameScreen", "StuckText");
    ASSERT_FALSE(hint.is_null()) << "no word that nothing else fits";
    EXPECT_NE(hint["text"].get<std::string>().find("FINISH"), std::string::npos) << hint.dump();
    EXPECT_FALSE(Widget("GameScreen", "BtnNext").is_null()) << "FINISH is on show";
    Run("click BtnUndo");
    Run("frames 2");
    EXPECT_TRUE(Widget("GameScreen", "StuckText").is_null()) << "the hint stays while undoing";
}

TEST_F(BetweenLevelsPlayTest, AWinTakenWithTheVideoPaysCoinsClimbsTheRankingAndMovesOn) {
    Start(kDeadEnd);
    RunAll(ReadyToDropLines(1));
    Run("tap cell:0:0:0");  // the pizza box first: now the apple fits
    Run("tap basket:0");
    Run("tap cell:0:2:0");
    Run("wait 8");
    ASSERT_FALSE(Widget("SuccScreen", "BtnVideo").is_null());
    EXPECT_EQ(Widget("SuccScreen", "ProgressText")["text"], "100%");
    const int coins = Run("state")["coins"];
    Run("click SuccScreen/BtnVideo");
    Run("wait 3");
    EXPECT_GT(Run("state")["coins"].get<int>(), coins) << "coins land on the counter";
    Json counter = Widget("SuccScreen", "CoinNum");
    EXPECT_EQ(counter["text"], std::to_string(Run("state")["coins"].get<int>()));
    Run("wait 8");
    const Json s = Run("state");
    EXPECT_EQ(s["state"], "Gaming");
    EXPECT_EQ(s["levelNum"], 2);
    EXPECT_NE(Run("prefs")["prefs"]["MoneyRank"], 2500) << "the ranking climbed and was kept";
}

TEST_F(BetweenLevelsPlayTest, TheRetryOrPassScreensRetryByVideoOrPassToTheNextLevel) {
    Start(kDeadEnd);
    Run("tap door");
    Run("wait 0.6");
    Run("open revive");
    Run("frames 2");
    EXPECT_FALSE(Widget("ReviveScreen", "BtnRetry").is_null());
    EXPECT_TRUE(Widget("ReviveScreen", "BtnNoThank").is_null()) << "the decline shows after a moment";
    Run("wait 2.2");
    EXPECT_FALSE(Widget("ReviveScreen", "BtnNoThank").is_null());
    Run("click ReviveScreen/BtnRetry");
    Run("wait 1");
    Json s = Run("state");
    EXPECT_EQ(s["state"], "Gaming");
    EXPECT_EQ(s["levelNum"], 1) << "the same level again";
    EXPECT_TRUE(Widget("ReviveScreen", "BtnRetry").is_null());

    Run("open revive2");
    Run("frames 2");
    EXPECT_EQ(Widget("ReviveScreen2", "CountdownText")["text"], "8");
    Run("wait 3");
    EXPECT_EQ(Widget("ReviveScreen2", "CountdownText")["text"], "5");
    Run("click ReviveScreen2/BtnNoThank");
    Run("wait 3");
    s = Run("state");
    EXPECT_EQ(s["state"], "Gaming");
    EXPECT_EQ(s["levelNum"], 2) << "passed to the next level";
}

}  // namespace
