// The console against the running game: what `state` reports is what the HUD draws, targets aim at
// what a touch there would reach, `play` works from every state, and the screens' buttons have
// names a script can click.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/Console.h"
#include "app/GameCommands.h"
#include "app/GameConsoleHost.h"
#include "app/GameWindow.h"
#include "gameplay/FridgeConroller.h"
#include "gameplay/GamePlay.h"
#include "gameplay/GameSceneTest.h"
#include "gameplay/LevelManager.h"
#include "gameplay/ObjectGridDataContainer.h"
#include "platform/core/Camera.h"
#include "platform/core/Input.h"
#include "platform/core/Templates.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/GlDriverPin.h"
#include "platform/ui/Button.h"
#include "screens/ScreenTemplates.h"
#include "screens/UIManager.h"
#include "support/ConsoleMoves.h"
#include "support/TempDir.h"

namespace pw {
namespace {

using Json = nlohmann::ordered_json;

class GameConsoleHostTest : public test::GameSceneTest {
protected:
    GameConsoleHostTest() {
        engine.input().SetScreenSize({1080, 1920});
        RegisterGameCommands(console, host);
    }
    Json Run(const std::string& line) {
        Json j = Json::parse(console.Execute(line));
        EXPECT_EQ(j["ok"], true) << line << ": " << j.dump();
        return j;
    }
    // Opens the door and box 0 and places the first basket's good on columns (0,0), (1,0), (2,0).
    void PlaceThreeApples() {
        Run("ready");
        for (const std::string& line : test::ReadyToDropLines()) Run(line);
        for (const char* line : {"tap cell:0:0:0", "tap cell:0:1:0", "tap cell:0:2:0", "wait 1"}) Run(line);
    }

    GameConsoleHost host{[this] { engine.Step(); }};
    Console console{host};
};

TEST_F(GameConsoleHostTest, ProgressAndStarsAreWhatTheHudDraws) {
    Boot();
    PlaceThreeApples();
    const Json s = Run("state");
    ASSERT_EQ(s["completed"], 3);
    const float progress = s["progress"];
    // With three of five goods placed this is 3 / 5 = 0.6.
    EXPECT_FLOAT_EQ(progress, 3.0f / s["total"].get<float>());
    EXPECT_NEAR(s["hud"]["fill"].get<float>(), progress, 1e-4);
    Json expected = Json::array();
    // Stars are derived from the configured thresholds, and reaching a threshold exactly counts.
    // Changed thresholds therefore carry over, except that the last check still needs the first
    // one to be at most 0.6.
    for (float th : GamePlay::Config().StarsProgress) expected.push_back(progress >= th ? 1 : 0);
    EXPECT_EQ(s["hud"]["stars"], expected);
    EXPECT_EQ(s["hud"]["stars"][0], 1) << "three of five goods reach the first star";
}

// The pixel `point` gives must be one whose touch reaches the target.
TEST_F(GameConsoleHostTest, PointAimsAtPlacedGoodsAndNeverOffTheScreen) {
    Boot();
    PlaceThreeApples();
    const Json goods = Run("state")["boxes"][0]["goods"];
    ASSERT_EQ(goods.size(), 3u);
    for (const Json& good : goods) {
        const int id = good["id"];
        const Json p = Run("point good:" + std::to_string(id));
        // The buffer has the size the game uses for a touch, so the test sees no more hits than a
        // player's finger would.
        RaycastHit hits[GamePlay::kMaxTouchHits];
        const int n = Physics::RaycastNonAlloc(Camera::main()->ScreenPointToRay({p["x"], p["y"]}), hits,
                                               GamePlay::kMaxTouchHits);
        const ObjectGridDataContainer* nearest = nullptr;
        // Takes the first hit that belongs to a good and passes over other volumes, such as those
        // of the box. This relies on the hits being ordered from near to far.
        for (int i = 0; i < n && !nearest; ++i)
            nearest = hits[i].collider ? hits[i].collider->GetComponentInParent<ObjectGridDataContainer>()
                                       : nullptr;
        ASSERT_NE(nearest, nullptr) << "good " << id;
        EXPECT_EQ(static_cast<int>(nearest->handleIndex()), id);
    }
    // The door swings away once open; what `point` answers lies on the screen or says why not.
    ASSERT_TRUE(LevelManager::Instance->fridgeController->isDoorOpened);
    // Either answer is acceptable here, so Execute is called directly; Run would fail the test on
    // an error.
    const Json door = Json::parse(console.Execute("point door"));
    if (door["ok"] == true) {
        EXPECT_GE(door["x"].get<float>(), 0);
        EXPECT_LT(door["x"].get<float>(), 1080);
        EXPECT_GE(door["y"].get<float>(), 0);
        EXPECT_LT(door["y"].get<float>(), 1920);
    } else {
        EXPECT_EQ(door["error"],
                  "point: the door is off the screen or hidden behind other volumes or buttons");
    }
}

TEST_F(GameConsoleHostTest, PlayStartsALevelFromTheHallAndFromTheResult) {
    Boot();
    Run("ready");
    struct Case {
        const char* from;
        std::function<void()> enter;
        int level;
    };
    // The cases build on each other: the second fails the level 2 that the first one started, then
    // asks for level 3. The enter functions run only when the loop calls them.
    for (const Case& c : {Case{"hall", [this] { Run("click BtnBack"); }, 2},
                          Case{"result", [this] { gp().GameFail(); }, 3}}) {
        c.enter();
        Run("frames 2");
        // Makes sure the game has really left play; otherwise the play command below would prove
        // nothing about starting from another state.
        ASSERT_NE(Run("state")["state"], "Gaming") << c.from;
        const Json played = Run("play " + std::to_string(c.level));
        // Under 60 frames is less than a second of game time, so play must find its way out of the
        // screen at once and not sit near its time limit.
        EXPECT_LT(played["frames"].get<int>(), 60) << c.from;
        const Json s = Run("state");
        EXPECT_EQ(s["state"], "Gaming") << c.from;
        EXPECT_EQ(s["currentLevel"], c.level) << c.from;
    }
}

TEST_F(GameConsoleHostTest, ScreenshotWritesTheCurrentFrameWithoutRunningOne) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto opened = GameWindow::Open(engine, {.size = {270, 480}, .hidden = true});
    if (!opened) GTEST_SKIP() << opened.error;
    std::unique_ptr<GameWindow> window = std::move(*opened);
    PinGlDriver();
    GameConsoleHost windowHost([&] { window->Frame(); },
                               [&](const std::string& f) { return window->Screenshot(f); });
    Console windowConsole(windowHost);
    Boot();
    test::TempDir dir;
    const std::string file = (dir / "now.png").string();
    const long frame = engine.time().frameCount;
    const Json shot = Json::parse(windowConsole.Execute("screenshot " + file));
    EXPECT_EQ(shot["ok"], true) << shot.dump();
    EXPECT_EQ(engine.time().frameCount, frame);
    EXPECT_TRUE(std::filesystem::exists(file));
}

// `click NAME` needs names a script can tell apart: none a bare type word, none twice on one screen.
TEST_F(GameConsoleHostTest, EveryScreenNamesItsButtonsApart) {
    Boot();
    std::vector<std::pair<std::string, const GameObject*>> trees;
    for (const char* name :
         {ScreenTemplates::kSuccScreen, ScreenTemplates::kFailScreen, ScreenTemplates::kCompleteScreen,
          ScreenTemplates::kReviveScreen, ScreenTemplates::kPausedScreen, ScreenTemplates::kSkinReward,
          ScreenTemplates::kSettingScreen, ScreenTemplates::kShopScreen})
        if (engine.templates().Has(name)) trees.emplace_back(name, engine.templates().Find(name));
    ASSERT_NE(UIManager::Instance, nullptr);
    // The HUD, hall and guide are taken from the live registry and not from templates, so its root
    // joins the list under a label of its own.
    trees.emplace_back("the registry (HUD, hall, guide)", &UIManager::Instance->gameObject());
    for (const auto& [label, root] : trees) {
        std::vector<Button*> buttons;
        root->GetComponentsInChildren<Button>(buttons, true);
        // One screen: the template, or a top-level part of the registry (HUD, hall, ...).
        auto screenOf = [root = root](const Button* b) {
            // Climbs to the ancestor directly below the root. A button nested three levels down is
            // thus filed under the top-level part that holds it.
            const Transform* t = &b->transform();
            while (t->parent() && t->parent() != &root->transform()) t = t->parent();
            return t;
        };
        // Pairs the screen with the name, so the same name may appear on two different parts but
        // not twice on one. It starts empty for each tree.
        std::set<std::pair<const Transform*, std::string>> seen;
        for (Button* b : buttons) {
            const std::string& n = b->gameObject().name();
            EXPECT_TRUE(n != "" && n != "Btn" && n != "Button" && n != "Switch")
                << label << ": button '" << n << "'";
            // insert reports false in second when the pair is already there, which is how a
            // duplicate shows.
            EXPECT_TRUE(seen.insert({screenOf(b), n}).second)
                << label << ": two buttons named '" << n << "' on one screen";
        }
    }
}

// `click` is ok only when the press clicked: a button that pops in moves between the press and the
// release (which then lands beside it) and the answer says so; once it stands still, the click works.
TEST_F(GameConsoleHostTest, ClickReportsAReleaseThatMissedTheButton) {
    Boot();
    Run("wait 8");
    Run("open coinreward");
    Run("frames 5");
    const Json missed = Json::parse(console.Execute("click CoinReward/BtnNoThank"));
    EXPECT_EQ(missed["ok"], false) << missed.dump();
    EXPECT_NE(missed.value("error", "").find("did not click"), std::string::npos) << missed.dump();
    Run("wait 4");
    Run("click CoinReward/BtnNoThank");
}

// Every path of the controller that opens a reward scene refuses while one is open, being loaded or
// still unloading, so the player never faces two popups (and `click BtnNoThank` is never ambiguous);
// `state` lists the popup among the open screens, as `ui` does.
TEST_F(GameConsoleHostTest, RewardScenesOpenOneAtATimeAndShowInTheScreens) {
    Boot();
    Run("ready");
    GamePlay* gp = GamePlay::Instance;
    ASSERT_NE(gp, nullptr);
    auto rewardScenes = [this] {
        int n = 0;
        for (int i = 0; i < engine.scenes().sceneCount(); ++i) {
            const std::string& name = engine.scenes().GetSceneAt(i).name();
            n += name == "CoinReward" || name == "SkinReward";
        }
        return n;
    };
    struct Path {
        const char* scene;
        bool (GamePlay::*show)();
        void (GamePlay::*close)();
    };
    const Path paths[] = {{"CoinReward", &GamePlay::ShowCoinReward, &GamePlay::CloseCoinReward},
                          {"SkinReward", &GamePlay::ShowSkinReward, &GamePlay::CloseSkinReward}};
    for (const Path& first : paths) {
        for (const Path& second : paths) {
            SCOPED_TRACE(std::string(first.scene) + " then " + second.scene);
            ASSERT_TRUE((gp->*first.show)());
            EXPECT_FALSE((gp->*second.show)()) << "refused while the first is still loading";
            engine.Frames(30);
            EXPECT_FALSE((gp->*second.show)());
            for (const char* line : {"open coinreward", "open skinreward"}) {
                const Json j = Json::parse(console.Execute(line));
                EXPECT_EQ(j["ok"], false) << line;
                EXPECT_EQ(j["error"], "open: a reward scene is already open") << line;
            }
            EXPECT_EQ(rewardScenes(), 1);
            const Json screens = Run("state")["screens"];
            EXPECT_NE(std::find(screens.begin(), screens.end(), first.scene), screens.end())
                << screens.dump();
            (gp->*first.close)();
            EXPECT_FALSE((gp->*second.show)()) << "refused while the first is still unloading";
            engine.Frames(30);
            EXPECT_EQ(rewardScenes(), 0);
            EXPECT_FALSE(gp->RewardSceneOpen());
            Run("ready");
        }
    }
}

// The shop is a scene of its own: its screen is listed while it is open.
TEST_F(GameConsoleHostTest, StateListsTheShopAmongTheOpenScreens) {
    Boot();
    Run("ready");
    GamePlay::Instance->ShowSkinShop();
    engine.Frames(30);
    const Json screens = Run("state")["screens"];
    EXPECT_NE(std::find(screens.begin(), screens.end(), "ShopScreen"), screens.end()) << screens.dump();
    const Json widgets = Run("ui")["widgets"];
    for (const Json& w : widgets)
        EXPECT_NE(std::find(screens.begin(), screens.end(), w["screen"]), screens.end()) << w.dump();
}

}  // namespace
}  // namespace pw
