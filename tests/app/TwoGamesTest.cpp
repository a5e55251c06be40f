// Two games side by side in one process: each engine keeps its own state (instances, object ids,
// profile, ads, event bus, data folder, country), so driving one never moves the other, and a game
// driven beside another ends exactly where the same game driven alone does.
#include <gtest/gtest.h>

#include <filesystem>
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
#include "platform/system/DataDir.h"
#include "platform/system/Locale.h"
#include "profile/Game.h"
#include "support/ConsoleMoves.h"
#include "support/TempDir.h"

namespace pw {
namespace {

using Json = nlohmann::ordered_json;

// One game with its console; every command runs with the game's engine current.
class Side {
public:
    explicit Side(GameApp::Options options = FreshOptions()) : m_app(std::move(options)) {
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
    // What the game is: its frame, its stored profile and what the console reports, objects' ids
    // included (each engine numbers its own).
    std::string Fingerprint() {
        std::string out = Run("state").dump();
        for (const auto& [key, value] : m_app.engine().prefs().Keys())
            out += "\n" + key + "=" +
                   (value.index() == 0 ? std::to_string(std::get<int>(value)) : std::get<std::string>(value));
        return out;
    }
    Engine& engine() { return m_app.engine(); }

    static GameApp::Options FreshOptions() {
        GameApp::Options options;
        options.persistentPrefs = false;
        options.seed = 7;
        return options;
    }

private:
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

// Every object id the console reports, in the order it reports them.
void CollectIds(const Json& j, std::vector<int>& ids) {
    if (j.is_object() && j.contains("id") && j["id"].is_number_integer()) ids.push_back(j["id"].get<int>());
    if (j.is_structured())
        for (const auto& child : j) CollectIds(child, ids);
}

int SavedInt(const std::filesystem::path& dataDir, const std::string& key) {
    for (const auto& [k, value] : GameApp::SavedProfile(dataDir))
        if (k == key) return std::get<int>(value);
    return -1;
}

TEST(TwoGamesTest, EachGameKeepsItsOwnDataFolderCountryAndObjectIds) {
    const test::TempDir tmp;
    struct Setup {
        const char* folder;
        const char* country;
        int coins;
    };
    const Setup setups[] = {{"first", "DE", 111}, {"second", "JP", 222}};
    std::vector<std::unique_ptr<Side>> sides;
    for (const Setup& s : setups) {
        GameApp::Options options = Side::FreshOptions();
        options.persistentPrefs = true;
        options.dataDir = tmp / s.folder;
        options.country = s.country;
        sides.push_back(std::make_unique<Side>(std::move(options)));
    }
    for (const std::string& m : kMoves)  // the same moves, in turns
        for (auto& side : sides) side->Run(m);
    std::vector<int> ids[2];
    for (size_t i = 0; i < sides.size(); ++i) {
        CollectIds(sides[i]->Run("state"), ids[i]);
        const Engine::Scope current(sides[i]->engine());
        EXPECT_EQ(DataDir::Path(), tmp / setups[i].folder);
        EXPECT_EQ(Locale::Region(), setups[i].country);
        Game::User().Coins.SetValue(setups[i].coins);
    }
    ASSERT_FALSE(ids[0].empty());
    EXPECT_EQ(ids[1], ids[0]) << "the second game's objects are numbered on from the first's";
    for (const Setup& s : setups) {
        EXPECT_EQ(SavedInt(tmp / s.folder, "Coins"), s.coins) << s.folder;
        EXPECT_TRUE(std::filesystem::exists(tmp / s.folder / GameApp::kAnalyticsFile)) << s.folder;
    }
    EXPECT_NE(sides[0]->Fingerprint(), sides[1]->Fingerprint());
}

}  // namespace
}  // namespace pw
