// The `guide` and `device` console rows on the real game: the tutorial's hand points at what it asks
// for (the ray through its pixel meets that thing), and the device view lists sounds, effects,
// reminders and the switches.
#include <gtest/gtest.h>

#include "ads/UIBanner.h"
#include "app/Console.h"
#include "app/GameCommands.h"
#include "app/GameConsoleHost.h"
#include "gameplay/FridgeConroller.h"
#include "gameplay/GameSceneTest.h"
#include "gameplay/LevelManager.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace pw::test {
namespace {

using Json = nlohmann::ordered_json;

class DeviceCommandsTest : public GameSceneTest {
protected:
    DeviceCommandsTest() { RegisterGameCommands(console, host); }
    Json Run(const std::string& line) {
        Json j = Json::parse(console.Execute(line));
        EXPECT_TRUE(j["ok"]) << line << ": " << j.dump();
        return j;
    }
    // The object whose volume the ray through pixel `hand` meets first.
    const GameObject* HitAt(const Json& hand) {
        RaycastHit hit;
        const Vector2 px(hand[0].get<float>(), hand[1].get<float>());
        if (!Physics::Raycast(Camera::main()->ScreenPointToRay(px), hit) || !hit.collider) return nullptr;
        return &hit.collider->gameObject();
    }

    GameConsoleHost host{[this] { engine.Step(); }};
    Console console{host};
};

TEST_F(DeviceCommandsTest, TheGuidesHandPointsAtTheDoorThenTheBox) {
    Boot();
    Json g = Run("guide");
    EXPECT_EQ(g["hint"], "OpenDoor");
    // HitAt indexes the hand as an array, so the test has to stop here if the guide shows none.
    ASSERT_TRUE(g["hand"].is_array()) << g.dump();
    const GameObject* door = HitAt(g["hand"]);
    ASSERT_NE(door, nullptr);
    // The volume hit may belong to a part below the controller, so the test checks ancestry and
    // not identity.
    EXPECT_TRUE(door->transform().IsChildOf(&LevelManager::Instance->fridgeController->transform()));

    Run("tap door");
    // Half a second at 60 frames a second, by which time the guide has moved on to the box.
    Run("frames 30");
    g = Run("guide");
    EXPECT_EQ(g["hint"], "OpenBox");
    EXPECT_EQ(g["caption"], "Tap a box to take it out");
    ASSERT_TRUE(g["hand"].is_array()) << g.dump();
    const GameObject* box = HitAt(g["hand"]);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->transform().IsChildOf(&LevelManager::Instance->baseboxGrids[0]->transform()));
    EXPECT_EQ(g["steps"]["openDoor"], true);
}

// Under the banner the HUD's layout rises above it; the hand is still drawn on each thing it asks
// for: a player who taps where it points plays the level-1 lesson, down to the good it asks to take
// back.
TEST_F(DeviceCommandsTest, TappingWhereTheGuidesHandIsDrawnPlaysTheLesson) {
    Boot();
    ASSERT_TRUE(player.Until([] { return UIBanner::FrameHeightPx() > 0; })) << "no banner showed";
    auto tapHand = [&](const char* step) {
        const Json g = Run("guide");
        ASSERT_TRUE(g["hand"].is_array()) << step << ": " << g.dump();
        Run("tap " + std::to_string(g["hand"][0].get<float>()) + " " +
            std::to_string(g["hand"][1].get<float>()));
        Run("wait 1.3");
    };
    auto state = [&] { return Run("state"); };
    tapHand("door");
    EXPECT_EQ(state()["doorOpen"], true);
    tapHand("box");
    EXPECT_EQ(state()["activeBox"], 0);
    tapHand("basket");
    EXPECT_FALSE(state()["selectedBasket"].is_null());
    tapHand("place");
    ASSERT_EQ(state()["completed"], 1);
    Run("click GameScreen/BtnUndo");
    Run("wait 0.6");
    ASSERT_EQ(state()["eraseMode"], true);
    tapHand("erase");
    EXPECT_EQ(state()["completed"], 0) << "the hand is not on the good to take back";
}

TEST_F(DeviceCommandsTest, DeviceListsSoundsEffectsRemindersAndSwitches) {
    Boot();
    Run("tap door");
    const Json d = Run("device rate");
    bool door = false;
    // Searches the whole list, since other sounds may be in it. Exact comparison works because
    // 0.75 has an exact binary form.
    for (const Json& s : d["sounds"]) door |= s["name"] == "fridge open" && s["volume"] == 0.75f;
    EXPECT_TRUE(door) << d["sounds"].dump();
    EXPECT_EQ(d["reminders"].size(), 5u);
    // 86400 s is 24 hours, a daily reminder.
    EXPECT_EQ(d["reminders"][0]["repeatSeconds"], 86400);
    // The rate action has just run, so its effect is the last entry.
    EXPECT_EQ(d["effects"].back()["effect"],
              "OpenURL https://play.google.com/store/apps/details?id=com.packwise.game");
    EXPECT_EQ(d["desktop"], false);
    EXPECT_EQ(d["settings"]["sound"], true);

    // Bypasses Run, which would fail the test on an error answer.
    const Json bad = Json::parse(console.Execute("device shake"));
    EXPECT_FALSE(bad["ok"]);
    EXPECT_EQ(bad["error"], "device: unknown action 'shake' (rate)");
}

}  // namespace
}  // namespace pw::test
