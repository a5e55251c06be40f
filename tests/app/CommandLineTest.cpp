// The command line: every bad argument is refused with a message naming it.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/TempDir.h"

namespace pw {
namespace {

// Passes argument lists to the command-line parser and checks the refusal text or the parsed
// values. Parse turns a list of strings into the argc and argv form that a program receives, and
// Refusal reduces the outcome to one string so that a table of cases can be compared directly.
// Accepted lines are tested beside the refused ones, so a parser that refused everything would
// fail.
std::optional<CommandLine> Parse(std::vector<std::string> args, std::string& error) {
    // The program name takes slot 0, as in a real argv. It has to go in before the pointers are
    // collected, because inserting moves the strings and would leave those pointers dangling.
    args.insert(args.begin(), "packwise");
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    return CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), error);
}

std::string Refusal(std::vector<std::string> args) {
    std::string error;
    // The marker stands for success, so a case accepted by mistake shows up as a plain text
    // difference.
    if (Parse(std::move(args), error)) return "(accepted)";
    return error;
}

TEST(CommandLineTest, BadArgumentsAreNamed) {
    test::TempDir dir;
    // The case that gives a file where a folder is needed only works if the file exists; the block
    // below creates it and closes it before parsing.
    const std::string file = (dir / "a-file").string();
    { std::ofstream(file) << "x"; }
    // Long paths are cut to their first 80 characters in the message: "/tmp/" is 5, which leaves
    // 75 of the n's. 4294967296 is 2^32, one more than 32 unsigned bits hold. Insets of 600 and
    // 400 add up to 1000, above half of 1920, which is 960. Range cases for --frames, --scale and
    // --refresh include --bench-window, since without a fitting mode the flag itself is refused.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--data-dir", ""}, "--data-dir cannot use '': an empty path names no folder"},
        {{"--data-dir", std::string(5000, 'd')},
         "--data-dir cannot use '" + std::string(80, 'd') +
             "...': the path is 5000 characters long, more than the limit of 4095"},
        {{"--data-dir", "/tmp/" + std::string(300, 'n')},
         "--data-dir cannot use '/tmp/" + std::string(75, 'n') +
             "...': a folder name in the path is longer than 255 characters"},
        {{"--data-dir", file}, "--data-dir cannot use '" + file + "': " + file + " is a file, not a folder"},
        {{"--seed", "4294967296"}, "--seed needs a whole number, not '4294967296'"},
        {{"--autoplay", "-1"}, "--autoplay needs a number of levels >= 1, not '-1'"},
        {{"--size", "99999x1"}, "--size needs WxH in pixels (16 to 8192 each), not '99999x1'"},
        {{"--bench-window", "--frames", "0"}, "--frames needs a number of frames from 1 to 1000000, not '0'"},
        {{"--frames", "10"}, "--frames works with --bench-window only"},
        {{"--bench-window", "--scale", "0.3"},
         "--scale needs auto or a render scale from 0.5 to 1, not '0.3'"},
        {{"--bench-window", "--scale", "fast"},
         "--scale needs auto or a render scale from 0.5 to 1, not 'fast'"},
        {{"--headless", "--scale", "0.5"},
         "--scale works with a window only (the window, --console, --screenshot or --bench-window)"},
        {{"--bench-window", "--refresh", "1000"},
         "--refresh needs a refresh rate from 24 to 480 Hz, not '1000'"},
        {{"--headless", "--refresh", "120"},
         "--refresh works with a window only (the window, --console, --screenshot or --bench-window)"},
        {{"--bench-window", "--headless"}, "--headless cannot be combined with the other mode flag"},
        {{"--safe-area", "90"},
         "--safe-area needs T,B: the top and bottom insets in pixels (0 to 2048 each), not '90'"},
        {{"--safe-area", "-1,0"},
         "--safe-area needs T,B: the top and bottom insets in pixels (0 to 2048 each), not '-1,0'"},
        {{"--headless", "--safe-area", "600,400"},
         "--safe-area 600,400 covers more than half of the 1920 px screen height"},
    };
    // Compares the whole message, so any change of wording in the parser has to be made here too.
    for (const auto& c : cases) EXPECT_EQ(Refusal(c.args), c.message);
    EXPECT_EQ(Refusal({"--data-dir", dir.path().string(), "--seed", "7"}), "(accepted)");
    EXPECT_EQ(Refusal({"--bench-window", "--size", "270x480", "--frames", "10", "--refresh", "120"}),
              "(accepted)");
    std::string error;
    const auto insets = Parse({"--size", "1080x2340", "--safe-area", "130,63"}, error);
    ASSERT_TRUE(insets) << error;
    EXPECT_EQ(insets->safeArea, (SafeInsets{130, 63}));
    // "auto" is stored as 0, which lies outside the accepted 0.5 to 1 and so can't be mistaken for
    // a given scale. 0.75 is exact in binary, so plain equality holds.
    for (const auto& [arg, scale] : {std::pair{"auto", 0.0f}, std::pair{"0.75", 0.75f}}) {
        const auto cl = Parse({"--bench-window", "--scale", arg}, error);
        ASSERT_TRUE(cl) << error;
        EXPECT_EQ(cl->renderScale, scale) << arg;
    }
}

// The screen sizes docs/console.md gives: 1080x1920 without a window, the window's 540x960 with one.
TEST(CommandLineTest, ScreenSizeIsTheDocumentedOne) {
    struct Case {
        std::vector<std::string> args;
        glm::ivec2 screen;
    };
    // An empty list means the normal window. The last row shows that --size wins over the default
    // of the mode.
    for (const Case& c : {Case{{"--headless"}, {1080, 1920}}, Case{{"--console"}, {540, 960}},
                          Case{{"--headless", "--autoplay", "2"}, {1080, 1920}}, Case{{}, {540, 960}},
                          Case{{"--console", "--size", "720x1280"}, {720, 1280}}}) {
        std::string error;
        const auto cl = Parse(c.args, error);
        ASSERT_TRUE(cl) << error;
        // front() must not be called on an empty list, so the case without arguments gets a label
        // of its own.
        EXPECT_EQ(cl->ScreenSize(), c.screen) << (c.args.empty() ? "window" : c.args.front());
    }
}

}  // namespace
}  // namespace pw
