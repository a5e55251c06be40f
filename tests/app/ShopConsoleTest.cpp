// The skin shop played through the automation console, as a script or a player would: open it from
// the HUD, buy a random skin, see it worn, close it and play on the same level.
#include <gtest/gtest.h>

#include "app/Console.h"
#include "app/GameCommands.h"
#include "app/GameConsoleHost.h"
#include "gameplay/GameSceneTest.h"
#include "profile/Game.h"

using namespace pw;
using namespace pw::test;
using Json = nlohmann::ordered_json;

namespace {

class ShopConsoleTest : public GameSceneTest {
protected:
    ShopConsoleTest() { RegisterGameCommands(console, host); }
    /// Runs `line`, expects it to succeed and returns the answer.
    Json Ok(const std::string& line) {
        Json answer = Json::parse(console.Execute(line));
        EXPECT_TRUE(answer.value("ok", false)) << line << " -> " << answer.dump();
        return answer;
    }
    static const Json* Widget(const Json& widgets, const std::string& name) {
        for (const Json& w : widgets)
            if (w["name"] == name) return &w;
        return nullptr;
    }

    GameConsoleHost host{[this] { engine.Step(); }};
    Console console{host};
};

TEST_F(ShopConsoleTest, APlayerBuysASkinAndPlaysOnTheSameLevel) {
    Boot(3);
    Game::User().Coins.SetValue(5200);
    Ok("ready");
    Ok("click BtnSkin");
    Ok("frames 2");

    const Json shop = Ok("ui ShopScreen")["widgets"];
    const Json* buy = Widget(shop, "BtnCoinUnlock");
    ASSERT_NE(buy, nullptr) << shop.dump();
    EXPECT_EQ((*buy)["interactable"], true);
    for (int id = 0; id < 8; ++id) EXPECT_NE(Widget(shop, "Cell" + std::to_string(id)), nullptr) << id;
    EXPECT_EQ(Widget(shop, "Cell8"), nullptr) << "page 2 is hidden";
    const Json* balance = Widget(shop, "CoinText");
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ((*balance)["text"], "5200");

    Ok("click ShopScreen/BtnCoinUnlock");
    Ok("wait 4");
    const Json prefs = Ok("prefs")["prefs"];
    EXPECT_EQ(prefs["Coins"], 200);
    const int skin = prefs["CoinSkin"];
    EXPECT_NE(skin, 0);
    EXPECT_EQ(prefs["UnlockedSkin"], "0|" + std::to_string(skin));
    const Json after = Ok("ui ShopScreen")["widgets"];
    const Json* name = Widget(after, "SkinName");
    ASSERT_NE(name, nullptr);
    EXPECT_FALSE((*name)["text"].get<std::string>().empty()) << "the preview names the new skin";

    Ok("click ShopScreen/BtnClose");
    Ok("ready");
    Ok("tap door");
    const Json state = Ok("state");
    EXPECT_EQ(state["currentLevel"], 3);
    EXPECT_EQ(state["doorOpen"], true) << "play goes on";
    EXPECT_EQ(Game::User().CoinSkin.Value(), skin);
}

}  // namespace
