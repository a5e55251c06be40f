// Two games side by side in one process: each engine keeps its own state (instances, profile, ads,
// event bus), so driving one never moves the other, and a game driven beside another ends exactly
// where the same game driven alone does.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Console.h"
#include "app/GameApp.h"
#include "app/GameCommands.h"
#include "app/GameConsoleHost.h"
#include "gameplay/GamePlay.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "profile/Game.h"
#include "support/ConsoleMoves.h"

namespace pw {
namespace {

using Json = nlohmann::ordered_json;

// One game with its console; every command runs with the game's engine current.
class Side {
public:
    Side() : m_app(FreshOptions()) {
        EXPECT_TRUE(m_app.Start()) << m_app.error();
        m_app.engine().input().SetScreenSize({1080, 1920});
        RegisterGameCommands(m_console, m_host);
    }
    Json Run(const std::string& line) {
        const Engine::Scope current(m_app.engine());
        Json j = Json::parse(m_console.Execute(line));
        EXPECT_EQ(j["ok"], true) << line << ": " << j.dump();
        return j;
    }
    // What the game is: its frame, its stored profile and what the console reports, without the
    // objects' ids (identities numbered across the process, not game state).
    std::string Fingerprint() {
        Json state = Run("state");
        StripIds(state);
        std::string out = state.dump();
        for (const auto& [key, value] : m_app.engine().prefs().Keys())
            out += "\n" + key + "=" +
                   (value.index() == 0 ? std::to_string(std::get<int>(value)) : std::get<std::string>(value));
        return out;
    }
    Engine& engine() { return m_app.engine(); }

private:
    static void StripIds(Json& j) {
        if (j.is_object()) j.erase("id");
        if (j.is_structured())
            for (auto& child : j) StripIds(child);
    }
    static GameApp::Options FreshOptions() {
        GameApp::Options options;
        options.persistentPrefs = false;
        options.seed = 7;
        return options;
    }
    GameApp m_app;
    GameConsoleHost m_host{[this] { m_app.engine().Step(); }};
    Console m_console{m_host};
};

const std::vector<std::string> kMoves = [] {
    std::vector<std::string> moves = {"ready"};
    for (const std::string& line : test::ReadyToDropLines()) moves.push_back(line);
    for (const char* line : {"tap cell:0:0:0", "tap cell:0:1:0", "tap cell:0:2:0", "wait 1"})
        moves.emplace_back(line);
    return moves;
}();

TEST(TwoGamesTest, SideBySideGamesShareNothingAndEachPlaysAsAlone) {
    std::string alone;
    {
        Side solo;
        for (const std::string& m : kMoves) solo.Run(m);
        alone = solo.Fingerprint();
    }
    {
        Side again;
        for (const std::string& m : kMoves) again.Run(m);
        ASSERT_EQ(again.Fingerprint(), alone) << "one game alone is not repeatable";
    }
    std::string untouched;
    {
        Side idle;
        idle.Run("ready");
        untouched = idle.Fingerprint();
    }

    auto a = std::make_unique<Side>();
    auto b = std::make_unique<Side>();
    b->Run("ready");
    for (const std::string& m : kMoves) {
        a->Run(m);
        b->Run("wait 0");  // the other game is stepped in between
    }
    EXPECT_EQ(a->Fingerprint(), alone);
    EXPECT_NE(a->Fingerprint(), b->Fingerprint());

    // Each sees its own controller and profile.
    const GamePlay* gpA = nullptr;
    {
        const Engine::Scope current(a->engine());
        gpA = GamePlay::Instance;
        Game::User().Coins.SetValue(12345);
    }
    {
        const Engine::Scope current(b->engine());
        EXPECT_NE(GamePlay::Instance, gpA);
        EXPECT_NE(Game::User().Coins.Value(), 12345);
    }
    a.reset();  // the first game ends; the second runs on untouched
    b->Run("wait 0.1");
    EXPECT_NE(b->Fingerprint(), untouched);  // time moved on
}

}  // namespace
}  // namespace pw
