// The catalogue rows that real play sends, read back through the console's `events`: the shipped
// first level started, undone, restarted, won from the next-level button, the second level reached
// and the first replayed, all by console commands as a player's touches would go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Console.h"
#include "app/GameApp.h"
#include "app/GameCommands.h"
#include "app/GameConsoleHost.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/sdk/AnalyticsQueue.h"
#include "profile/Game.h"
#include "support/ConsoleMoves.h"

using namespace pw;
using Json = nlohmann::ordered_json;

namespace {

struct Row {
    std::string status;
    std::vector<std::string> texts;
    std::string text() const {
        std::string s = status;
        for (const std::string& t : texts) s += " " + t;
        return s;
    }
};

class ConsoleEventsTest : public ::testing::Test {
protected:
    ConsoleEventsTest() {
        EXPECT_TRUE(app.Start()) << app.error();
        app.engine().input().SetScreenSize({1080, 1920});
        RegisterGameCommands(console, host);
    }
    Json Run(const std::string& line) {
        Json answer = Json::parse(console.Execute(line));
        EXPECT_TRUE(answer.value("ok", false)) << line << ": " << answer.dump();
        return answer;
    }
    /// Opens the door and the first box and selects the first basket.
    void OpenBox() {
        for (const std::string& line : test::ReadyToDropLines()) Run(line);
    }
    /// The progression rows of `events`, in order.
    std::vector<std::string> Progressions() {
        std::vector<std::string> out;
        const Json answer = Run("events");
        for (const Json& e : answer["events"])
            if (e["kind"] == "progression")
                out.push_back(Row{e["status"], e["texts"].get<std::vector<std::string>>()}.text());
        return out;
    }

    LogCapture log;
    static GameApp::Options InMemory() {
        GameApp::Options o;
        o.persistentPrefs = false;
        return o;
    }
    GameApp app{InMemory()};
    GameConsoleHost host{[this] { app.engine().Step(); }};
    Console console{host};
};

TEST_F(ConsoleEventsTest, PlayingRealLevelsSendsTheCatalogueRowsWithTheirTexts) {
    Run("ready");
    OpenBox();
    Run("tap cell:0:0:0");
    Run("click BtnUndo");  // erase mode on: reported
    Run("click BtnUndo");  // and off again: not reported
    Run("click BtnReset");
    Run("ready");
    OpenBox();
    for (const char* cell : {"tap cell:0:0:0", "tap cell:0:1:0", "tap cell:0:2:0"}) Run(cell);
    Run("wait 0.5");
    Run("click BtnNext");  // 3 of 5 goods pass the first star: won from the button
    Run("wait 8");
    Run("click BtnContinue");
    Run("ready");
    Run("play 1");  // a level below the one reached: no "people" row

    const std::vector<Row> want = {
        {"Start", {"game", "level", "1"}},
        {"Start", {"game", "times", "1"}},
        {"Start", {"game", "people", "1"}},
        {"Start", {"Undo", "times", "1"}},
        {"Complete", {"continuePage", "replay", "1"}},
        {"Complete", {"replaypage", "times", "1"}},
        {"Start", {"game", "level", "1"}},
        {"Start", {"game", "times", "1"}},
        {"Complete", {"click_Next", "times", "1"}},
        {"Complete", {"game", "people", "1"}},
        {"Complete", {"game", "level", "1"}},
        {"Complete", {"continuePage2", "1", "1"}},
        {"Start", {"game", "level", "2"}},
        {"Start", {"game", "times", "2"}},
        {"Start", {"game", "people", "2"}},
        {"Start", {"game", "level", "1"}},
        {"Start", {"game", "times", "1"}},
    };
    const std::vector<std::string> got = Progressions();
    // The rows must come in this order; screens may add rows of their own between them.
    size_t at = 0;
    for (const Row& w : want) {
        while (at < got.size() && got[at] != w.text()) ++at;
        ASSERT_LT(at, got.size()) << "missing or out of order: " << w.text();
        ++at;
    }
    int people1 = 0, undo = 0;
    for (const std::string& g : got) {
        people1 += g == "Start game people 1";
        undo += g == "Start Undo times 1";
    }
    EXPECT_EQ(people1, 1) << "the restart and the replay of level 1 are not a first start";
    EXPECT_EQ(undo, 1) << "leaving erase mode is not reported";

    const Json events = Run("events").at("events");
    int enter = 0;
    for (const Json& e : events) {
        enter += e["kind"] == "design" && e["texts"] == Json::array({"homepage:enter"});
        EXPECT_EQ(e["session"], events[0]["session"]);
    }
    EXPECT_EQ(enter, 1) << "homepage:enter once per run";
    EXPECT_EQ(events.back()["seq"], static_cast<int64_t>(events.size()));
}

// A game whose profile lives in memory (a recorded or replayed run) keeps its events in memory too:
// within the memory cap, so a long recorded session does not grow.
TEST_F(ConsoleEventsTest, AGameInMemoryHoldsItsEventsWithinTheMemoryCap) {
    const Json queue = Run("analytics queue");
    EXPECT_FALSE(queue["persistent"].get<bool>());
    EXPECT_EQ(queue["capacity"].get<size_t>(), AnalyticsQueue::kMemoryCapacity);
}

}  // namespace
