// The console's protocol: one JSON answer per command, errors that name what is wrong, and pointer
// events that reach the engine's input queue.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "app/Console.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/store/PrefStore.h"

using namespace pw;
using Json = nlohmann::ordered_json;

namespace {

// Stands in for the game behind the console: it knows one target and one button, fails on the rest
// with a fixed text, and steps the real engine. The failure texts reach the tests with the
// command's name put in front, so `tap box:9` answers "tap: unknown target 'box:9'".
class FakeHost : public ConsoleHost {
public:
    Result<Vector2> Point(const std::string& target) override {
        if (target == "door") return Vector2(540, 700);
        return Result<Vector2>::Fail("unknown target '" + target + "'");
    }
    Status Click(const std::string& name) override {
        clicked = name;
        if (name == "OK") return {};
        return Status::Fail("no visible button named '" + name + "'");
    }
    // Records the level and leaves `readyAt` alone, so whether `play` succeeds depends on
    // `Ready()` and not on this call.
    void Play(int n) override { played = n; }
    // Measured in frames the engine has run, so a command that waits must keep calling `Frame()`
    // or this never turns true.
    bool Ready() override { return Engine::Get().time().frameCount >= readyAt; }
    Json State() override { return Json{{"frame", Engine::Get().time().frameCount}}; }
    Json Events() override { return Json::array(); }
    Status Screenshot(const std::string&) override { return Status::Fail("no window (headless)"); }
    // The engine reached through `Engine::Get()` has to be the fixture's own, since the tests read
    // the frames counted here from `engine.time()`.
    void Frame() override { Engine::Get().Step(); }

    std::string clicked;
    int played = 0;
    // From a fresh engine at frame 0, `ready` takes 5 frames; a test raises this to a frame it
    // cannot reach to force the timeout.
    long readyAt = 5;
};

// Holds an engine, the fake host and a console over it, and collects the pointer events the engine
// hands out. The handler writes to `events` through `this`, which is fine because the members are
// all built before the constructor body runs.
class ConsoleTest : public ::testing::Test {
protected:
    ConsoleTest() {
        engine.input().SetHandler([this](const PointerEvent& e) { events.push_back(e); });
    }
    // Needs a line that gets an answer: parsing the empty string of a comment or blank line would
    // throw, so those tests call `Execute` directly. `ok` is left unchecked because error cases
    // come through here too.
    Json Run(const std::string& line) { return Json::parse(console.Execute(line)); }
    Engine engine;
    FakeHost host;
    Console console{host};
    std::vector<PointerEvent> events;
};

TEST_F(ConsoleTest, CommentsAndBlankLinesGetNoAnswer) {
    EXPECT_EQ(console.Execute(""), "");
    EXPECT_EQ(console.Execute("   "), "");
    EXPECT_EQ(console.Execute("# a note"), "");
    // Every white space the word splitter knows makes a line blank, not an empty command.
    for (const char* blank : {"\v", "\f", "\r\r", " \v ", "\t\f\r", "\r"})
        EXPECT_EQ(console.Execute(blank), "");
    // The same characters also part and end words inside a command: "frames\f1\r" is `frames` with
    // the argument 1.
    EXPECT_EQ(Run("frames 1\v")["ok"], true);
    EXPECT_EQ(Run("frames\f1\r")["ok"], true);
}

TEST_F(ConsoleTest, BadCommandsAnswerAnErrorNamingTheProblem) {
    struct Case {
        const char* line;
        const char* error;
    };
    // The numbers probe two separate refusals. 1e30 fits a float and fails the range, while 1e39
    // is past the largest float (about 3.4e38) and is not taken as a number at all. 2147483648 is
    // one above the largest 32-bit int and must be refused, not wrapped to a negative value.
    for (Case c :
         {Case{"frames", "frames: usage: frames N"}, Case{"quit now", "quit: usage: quit"},
          Case{"frames -2", "frames: N must be a whole number in [0, 36000], not '-2'"},
          Case{"frames 3x", "frames: N must be a whole number in [0, 36000], not '3x'"},
          Case{"frames 999999999999", "frames: N must be a whole number in [0, 36000], not '999999999999'"},
          Case{"down 1 2 2147483648",
               "down: ID must be a whole number in [-1000000, 1000000], not '2147483648'"},
          Case{"up 1 2 -99999999999999999999",
               "up: ID must be a whole number in [-1000000, 1000000], not '-99999999999999999999'"},
          Case{"play 2147483648", "play: N must be a whole number in [1, 1000000], not '2147483648'"},
          Case{"wait 1e30", "wait: S must be a number of seconds in [0, 600], not '1e30'"},
          Case{"wait 600000", "wait: S must be a number of seconds in [0, 600], not '600000'"},
          Case{"wait 1e39", "wait: S must be a number, not '1e39'"},
          Case{"wait nan", "wait: S must be a number, not 'nan'"},
          Case{"down 1 2 3 4", "down: usage: down X Y [ID] | down TARGET"},
          Case{"tap abc 3", "tap: X must be a number, not 'abc'"},
          Case{"tap box:9", "tap: unknown target 'box:9'"},
          Case{"click Back", "click: no visible button named 'Back'"},
          Case{"play 0", "play: N must be a whole number in [1, 1000000], not '0'"},
          Case{"wait -1", "wait: S must be a number of seconds in [0, 600], not '-1'"},
          Case{"screenshot a.png", "screenshot: no window (headless)"}}) {
        Json j = Run(c.line);
        EXPECT_EQ(j["ok"], false) << c.line;
        EXPECT_EQ(j["error"], c.error) << c.line;
    }
}

// JSON has no infinity or NaN: dumped they read as null. An answer never carries one.
TEST_F(ConsoleTest, AnAnswerWithANonFiniteNumberIsAnErrorNamingTheField) {
    const double inf = std::numeric_limits<double>::infinity();
    // The first element is finite and the second is not, so the error has to carry the path with a
    // zero-based index: `cells[1].x`.
    console.Add(
        {"cells", 0, 0, "cells", [inf](const CommandArgs&) {
             return CommandResult::Ok({{"cells", Json::array({{{"x", 1.5}, {"y", 2.0}}, {{"x", inf}}})}});
         }});
    // Once dumped, `x` would read null just like the deliberate `none`, so the number has to be
    // caught before the answer becomes text.
    console.Add({"nan", 0, 0, "nan", [](const CommandArgs&) {
                     return CommandResult::Ok({{"x", std::nan("")}, {"none", nullptr}});
                 }});
    EXPECT_EQ(console.Execute("cells"),
              R"({"ok":false,"error":"cells: field \"cells[1].x\" is not a finite number"})");
    EXPECT_EQ(console.Execute("nan"), R"({"ok":false,"error":"nan: field \"x\" is not a finite number"})");
}

TEST_F(ConsoleTest, UnknownCommandListsTheCommands) {
    const std::string error = Run("fly")["error"];
    // `rfind` with position 0 matches only at the start, which makes this a prefix check. The list
    // pins its first four commands and, below, that `quit` follows another; commands added in
    // between do not break it.
    EXPECT_EQ(error.rfind("unknown command 'fly' (commands: frames, wait, ready, down,", 0), 0u) << error;
    EXPECT_NE(error.find(", quit"), std::string::npos) << error;
}

// A feature's rows, as a feature file adds them: a plain command and a group with subcommands.
TEST_F(ConsoleTest, AddedCommandsAndGroupsDispatchWithArityAndUsage) {
    // The two numbers are the least and most arguments: `echo` alone falls below 1 and answers the
    // usage text without reaching the handler.
    console.Add({"echo", 1, 2, "echo A [B]", [](const CommandArgs& a) {
                     return CommandResult::Ok({{"got", a.words()}, {"command", a.command()}});
                 }});
    // Must stay a reference, as the rows added through it have to land in the console's own table.
    CommandTable& ads = console.Group("ads");
    ads.Add({"state", 0, 0, "ads state", [](const CommandArgs&) {
                 // The handler's own `ok` is dropped: the answer below is {"ok":true,"fill":1}, so
                 // a command cannot overwrite the verdict.
                 return CommandResult::Ok({{"ok", "ignored"}, {"fill", 1}});
             }});
    CommandTable& sim = ads.Group("sim");
    sim.Add({"fill", 1, 1, "ads sim fill N", [](const CommandArgs& a) {
                 // Argument 0 is the first word after the whole command path, here the 4 of `ads
                 // sim fill 4`. The name and the lower bound go into the error: "N must be a whole
                 // number >= 0, not 'x'".
                 return CommandResult::Ok({{"n", a.Int(0, "N", 0)}, {"command", a.command()}});
             }});
    sim.Add(
        {"fail", 0, 0, "ads sim fail", [](const CommandArgs&) { return CommandResult::Fail("no network"); }});
    EXPECT_EQ(console.Execute("echo a b"), R"({"ok":true,"got":["a","b"],"command":"echo"})");
    EXPECT_EQ(console.Execute("ads state"), R"({"ok":true,"fill":1})");
    EXPECT_EQ(console.Execute("ads sim fill 4"), R"({"ok":true,"n":4,"command":"ads sim fill"})");
    const char* usage = "usage: ads state | ads sim fill N | ads sim fail";
    struct Case {
        const char* line;
        std::string error;
    };
    // A group named alone or with an unknown subcommand answers the usage of everything below it,
    // nested groups included; `ads sim` lists just its own two rows.
    for (const Case& c : {Case{"echo", "echo: usage: echo A [B]"}, Case{"ads", std::string("ads: ") + usage},
                          Case{"ads stop", std::string("ads: ") + usage},
                          Case{"ads sim", "ads sim: usage: ads sim fill N | ads sim fail"},
                          Case{"ads state 1", "ads state: usage: ads state"},
                          Case{"ads sim fill x", "ads sim fill: N must be a whole number >= 0, not 'x'"},
                          Case{"ads sim fail", "ads sim fail: no network"}}) {
        Json j = Run(c.line);
        EXPECT_EQ(j["ok"], false) << c.line;
        EXPECT_EQ(j["error"], c.error) << c.line;
    }
}

TEST_F(ConsoleTest, FramesAndWaitAdvanceTheClock) {
    EXPECT_EQ(Run("frames 3")["ok"], true);
    EXPECT_EQ(engine.time().frameCount, 3);
    // A frame is 1/60 s, so half a second is 30 frames.
    EXPECT_EQ(Run("wait 0.5")["frames"], 30);
    // 3 + 30 frames make 33/60 = 0.55 s; the tolerance takes up the rounding of the repeated
    // additions.
    EXPECT_NEAR(engine.time().unscaledTime, 0.55f, 1e-4);
}

TEST_F(ConsoleTest, TheClockKeepsRunningInALongSession) {
    // Past 2^19 s a float clock no longer moves by 1/60 s; the session must still see time pass.
    engine.time().unscaledTime = engine.time().time = 600000;
    EXPECT_EQ(Run("wait 1")["frames"], 60);
    // Near 600000 neighbouring floats lie 0.0625 apart, so adding 1/60 (about 0.0167) is under
    // half a step and would round away. Sixty such steps must still add up to one second.
    EXPECT_NEAR(engine.time().unscaledTime, 600001, 1e-6);
    EXPECT_NEAR(engine.time().time, 600001, 1e-6);
}

TEST_F(ConsoleTest, PointerCommandsQueueEventsAndRunAFrame) {
    Run("down 10 20 2");
    Run("drag 15 25 2");
    Run("up 15 25 2");
    Json tap = Run("tap door");
    EXPECT_EQ(tap["x"], 540);
    // One event each for `down`, `drag` and `up`, then a press and a release from `tap`. The frame
    // count below is 5 as well, one for each event.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].type, PointerEvent::Down);
    EXPECT_EQ(events[0].pointerId, 2);
    EXPECT_EQ(events[1].pos, Vector2(15, 25));
    EXPECT_EQ(events[3].type, PointerEvent::Down);
    EXPECT_EQ(events[4].type, PointerEvent::Up);
    EXPECT_EQ(engine.time().frameCount, 5);
}

TEST_F(ConsoleTest, ReadyAndPlayWaitForTheStage) {
    EXPECT_EQ(Run("ready")["frames"], 5);
    EXPECT_EQ(Run("play 3")["ok"], true);
    EXPECT_EQ(host.played, 3);
    // About 1.07 billion frames away, so both commands give up. Only this value changed since
    // `play 3` succeeded, which shows that `play` waits on `Ready()` too.
    host.readyAt = 1 << 30;
    EXPECT_EQ(Run("ready")["error"], "ready: the level was not ready and playing after 10 s");
    EXPECT_EQ(Run("play 2")["error"], "play: the game could not take a level after 10 s");
}

TEST_F(ConsoleTest, PrefsListsEveryEntryWithItsType) {
    engine.prefs().SetInt("LevelNum", 4);
    engine.prefs().SetString("UnlockedSkin", "0|2");
    Json j = Run("prefs");
    // The int comes back as a JSON number, not as the text "4", and the string below keeps its bar
    // unsplit.
    EXPECT_EQ(j["prefs"]["LevelNum"], 4);
    EXPECT_EQ(j["prefs"]["UnlockedSkin"], "0|2");
}

TEST_F(ConsoleTest, RunAnswersEachCommandOnItsOwnLineUntilQuit) {
    // Six lines give three answers: the comment and the blank line are silent, and the `frames 1`
    // after `quit` is never run. `state` reports frame 1, which shows the commands ran in order.
    std::istringstream in("frames 1\n# skipped\n\nstate\nquit\nframes 1\n");
    std::ostringstream out;
    EXPECT_EQ(console.Run(in, out), 0);
    EXPECT_EQ(out.str(), "{\"ok\":true,\"frames\":1}\n{\"ok\":true,\"frame\":1}\n{\"ok\":true}\n");
}

}  // namespace
