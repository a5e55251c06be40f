// The command line: every bad argument is refused with a message naming it, and the table of options
// is the one the help and the table of commands (docs/commands.md) show.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/TempDir.h"

namespace pw {
namespace {

namespace fs = std::filesystem;

// Takes the arguments as a test would type them and passes them on in the form main receives. The
// list is taken by value because the program name is put in front of it.
Result<CommandLine> Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "packwise");
    // Holds pointers into the strings of args, so args must not change once this is being filled;
    // that is why the program name goes in first. The count passed to Parse is the one mark of
    // where the array ends.
    std::vector<const char*> argv;
    argv.reserve(args.size());
    for (const std::string& a : args) argv.push_back(a.c_str());
    // The strings and the array end with this function, so text in the result, such as outFile,
    // has to be a copy of its own.
    return CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
}

// Turns both outcomes into text, so a table row can be compared in one step. An argument list that
// is wrongly accepted then shows as "(accepted)" beside the message that was expected.
std::string Refusal(std::vector<std::string> args) {
    const Result<CommandLine> cl = Parse(std::move(args));
    return cl ? "(accepted)" : cl.error;
}

TEST(CommandLineTest, BadArgumentsAreNamed) {
    test::TempDir dir;
    // A path that exists but is a file. The stream on the next line is a temporary, closed at the
    // end of its statement, so the file is complete before any argument names it.
    const std::string file = (dir / "a-file").string();
    { std::ofstream(file) << "x"; }
    // Long values are cut to 80 characters in the message: "/tmp/" is 5 of them, which leaves 75
    // of the 300 letters. 4294967296 is 2^32, one more than an unsigned 32-bit seed can hold.
    // Insets of 600 and 400 make 1000 px, over the 960 px that are half of the 1920 px screen.
    // Several rows have a valid value and fail because the mode does not take the flag.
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
         "--scale works with a window only (the window, --console, --screenshot, --bench-window or "
         "--level-report)"},
        {{"--bench-window", "--refresh", "1000"},
         "--refresh needs a refresh rate from 24 to 480 Hz, not '1000'"},
        {{"--headless", "--refresh", "120"},
         "--refresh works with a window only (the window, --console, --screenshot, --bench-window or "
         "--level-report)"},
        {{"--bench-window", "--headless"}, "--headless cannot be combined with the other mode flag"},
        {{"--safe-area", "90"},
         "--safe-area needs T,B: the top and bottom insets in pixels (0 to 2048 each), not '90'"},
        {{"--safe-area", "-1,0"},
         "--safe-area needs T,B: the top and bottom insets in pixels (0 to 2048 each), not '-1,0'"},
        {{"--headless", "--safe-area", "600,400"},
         "--safe-area 600,400 covers more than half of the 1920 px screen height"},
        {{"--console", "--record", "r.jsonl"}, "--record works with --headless only"},
        {{"--levels"}, "--levels needs a file"},
        {{"--remote-config", ""},
         "--remote-config needs a source (an http(s) URL, a file, or shipped), not an empty text"},
        {{"--country", "turkey"}, "--country needs a two-letter country code (like tr), not 'turkey'"},
        {{"--fullscreen"}, "unknown argument '--fullscreen'"},
        {{"--generate-levels", "ten"}, "--generate-levels needs a number of levels, not 'ten'"},
        {{"--generate-levels", "5", "--difficulty", "hard"},
         "--difficulty needs a range of scores FROM-TO, like 20-60, not 'hard'"},
        {{"--generate-levels", "5", "--difficulty"},
         "--difficulty works alone with --check-levels only (--generate-levels takes a range, e.g. "
         "--difficulty "
         "20-60)"},
        {{"--check-levels", "--difficulty", "20-60"},
         "--difficulty FROM-TO works with --generate-levels only (--check-levels takes --difficulty alone)"},
        {{"--headless", "--difficulty"}, "--difficulty works with --check-levels or --generate-levels only"},
        {{"--check-levels", "--out", "x.json"}, "--out works with --generate-levels only"},
    };
    // The whole message is compared, so any change to its wording has to be made here as well.
    for (const auto& c : cases) EXPECT_EQ(Refusal(c.args), c.message);
    // The counterparts to the refusals: the same flags with good values, in a mode that takes
    // them, must pass. Otherwise a parser that refused everything would satisfy much of the table.
    EXPECT_EQ(Refusal({"--data-dir", dir.path().string(), "--seed", "7"}), "(accepted)");
    EXPECT_EQ(Refusal({"--bench-window", "--size", "270x480", "--frames", "10", "--refresh", "120"}),
              "(accepted)");
    // Together the insets take 193 px, well below half of the 2340 px given by --size. The top
    // inset comes first.
    const auto insets = Parse({"--size", "1080x2340", "--safe-area", "130,63"});
    ASSERT_TRUE(insets) << insets.error;
    EXPECT_EQ(insets->safeArea, (SafeInsets{130, 63}));
    // "auto" is stored as 0, a value outside the allowed 0.5 to 1 and so not to be confused with a
    // scale someone typed. 0.75 is exact in a float, so plain equality works.
    for (const auto& [arg, scale] : {std::pair{"auto", 0.0f}, std::pair{"0.75", 0.75f}}) {
        const auto cl = Parse({"--bench-window", "--scale", arg});
        ASSERT_TRUE(cl) << cl.error;
        EXPECT_EQ(cl->renderScale, scale) << arg;
    }
}

// Mode flags choose one mode; --headless with --autoplay is autoplay; --help stops the reading.
TEST(CommandLineTest, ModesAndHelp) {
    // The autoplay pair is given in both orders, because the result must not depend on which flag
    // is read first. No arguments at all means the window.
    const struct {
        std::vector<std::string> args;
        CommandLine::Mode mode;
    } cases[] = {
        {{}, CommandLine::Mode::Window},
        {{"--headless", "--autoplay", "2"}, CommandLine::Mode::Autoplay},
        {{"--autoplay", "2", "--headless"}, CommandLine::Mode::Autoplay},
        {{"--check-levels", "--seed", "1"}, CommandLine::Mode::CheckLevels},
        {{"--export-events", "e.jsonl"}, CommandLine::Mode::ExportEvents},
    };
    for (const auto& c : cases) {
        const auto cl = Parse(c.args);
        ASSERT_TRUE(cl) << cl.error;
        EXPECT_EQ(cl->mode, c.mode) << (c.args.empty() ? "window" : c.args.front());
    }
    const auto gen = Parse({"--generate-levels", "12", "--difficulty", "30-55.5", "--out", "l.json"});
    ASSERT_TRUE(gen) << gen.error;
    EXPECT_EQ(gen->mode, CommandLine::Mode::GenerateLevels);
    EXPECT_EQ(gen->generateLevels, 12);
    // --difficulty changes its meaning with the mode: here it takes a range, with fractions
    // allowed, while --check-levels below takes it without a value and sets a plain flag.
    EXPECT_EQ(gen->difficultyRange, (std::pair<double, double>{30, 55.5}));
    EXPECT_EQ(gen->outFile, "l.json");
    const auto figures = Parse({"--check-levels", "--difficulty"});
    ASSERT_TRUE(figures) << figures.error;
    EXPECT_TRUE(figures->difficultyFigures);
    // The file after --check-levels is optional; in the rows above the flag stands alone or is
    // followed by another option, which must not be taken for a file.
    const auto levels = Parse({"--check-levels", "mine.json"});
    ASSERT_TRUE(levels) << levels.error;
    EXPECT_EQ(levels->levelsFile, "mine.json");
    for (const char* help : {"--help", "-h"}) {
        // The last argument is no option and would be refused if it were read, so success shows
        // that reading ended at the help flag. The seed before it is still parsed.
        const auto cl = Parse({"--seed", "3", help, "--no-such-flag"});
        ASSERT_TRUE(cl) << cl.error;
        EXPECT_TRUE(cl->help);
    }
    // Every option has its line in the help, with its argument.
    const std::string text = CommandLine::Help();
    for (const CommandLine::Option& o : CommandLine::Options()) {
        EXPECT_NE(text.find(std::string("  ") + o.flag), std::string::npos) << o.flag;
        EXPECT_NE(text.find(o.help), std::string::npos) << o.flag;
    }
    // The spaces on both sides pin the argument's name as well as the flag. Square brackets mark
    // an argument that may be left out.
    EXPECT_NE(text.find("  --autoplay N "), std::string::npos);
    EXPECT_NE(text.find("  --check-levels [FILE] "), std::string::npos);
}

// The marker above the table of commands, in the README or a page of docs/.
constexpr const char* kTableMarker = "<!-- command-line options: every flag of src/app/CommandLine.cpp -->";

// The flags named in the first column of the table below the marker in `markdown`.
std::set<std::string> TableFlags(const std::string& markdown) {
    // Stays empty when the marker is absent, in which case TableProblems reports every option as
    // lacking.
    std::set<std::string> flags;
    const size_t at = markdown.find(kTableMarker);
    if (at == std::string::npos) return flags;
    std::istringstream in(markdown.substr(at));
    std::string line;
    // Drops the marker's own line, which does not start with a bar and would otherwise end the
    // search before the table.
    std::getline(in, line);
    // Group 1 takes a long flag whole. Group 3 takes a short one, but not after a dash or a small
    // letter, so "-h" is found in "--help, -h" while the "-d" inside "--data-dir" is not.
    const std::regex flag("(--[a-z][a-z0-9-]*)|(^|[^-a-z])(-[a-z])\\b");
    bool inTable = false;
    while (std::getline(in, line)) {
        // Empty lines are skipped between the marker and the table. Once the table has begun, an
        // empty line falls through to the next check and ends it.
        if (line.empty() && !inTable) continue;
        if (line.rfind('|', 0) != 0) break;
        inTable = true;
        // The first cell; an escaped \| belongs to it.
        size_t end = 1;
        while ((end = line.find('|', end)) != std::string::npos && line[end - 1] == '\\') ++end;
        // Cuts the leading bar and stops before the closing one; with no closing bar the rest of
        // the line is taken. In a row starting "| `x A\|B` |" the loop above steps over the
        // escaped bar, so the cell keeps "A\|B". The heading and the dashed row pass through here
        // too but contain nothing the pattern matches.
        const std::string cell = line.substr(1, end == std::string::npos ? std::string::npos : end - 1);
        for (auto m = std::sregex_iterator(cell.begin(), cell.end(), flag); m != std::sregex_iterator(); ++m)
            flags.insert((*m)[1].matched ? (*m)[1].str() : (*m)[3].str());
    }
    return flags;
}

// What is wrong with the table in `markdown`, named `file`: each flag missing from it, each flag it
// names that is no option.
std::vector<std::string> TableProblems(const std::string& markdown, const std::string& file) {
    // Compares two sets in both directions. An alias counts as a name of its own, so a table that
    // shows a flag without its short form is reported.
    const std::set<std::string> named = TableFlags(markdown);
    std::set<std::string> options;
    for (const CommandLine::Option& o : CommandLine::Options()) {
        options.insert(o.flag);
        if (o.alias) options.insert(o.alias);
    }
    // Missing flags come first, then unknown ones, each group in sorted order because the sets are
    // sorted. The tests compare the list as a whole and depend on this order.
    std::vector<std::string> problems;
    for (const std::string& f : options)
        if (!named.count(f)) problems.push_back(file + ": the table of commands lacks " + f);
    for (const std::string& f : named)
        if (!options.count(f))
            problems.push_back(file + ": the table of commands names " + f + ", no option");
    return problems;
}

TEST(CommandLineTest, TheTableOfCommandsListsEveryOption) {
    // The check, on a table that lacks one option and names one that is none.
    std::string fixture = std::string(kTableMarker) + "\n\n| command | what it does |\n|---|---|\n";
    // Each row carries an escaped bar in its first cell and two flag-like words in its second. If
    // a cell were cut wrongly, -x or --not-a-flag would appear among the problems.
    for (const CommandLine::Option& o : CommandLine::Options())
        if (std::string(o.flag) != "--seed")
            fixture += std::string("| `packwise ") + o.flag + (o.alias ? std::string(", ") + o.alias : "") +
                       " A\\|B` | it does -x and --not-a-flag |\n";
    fixture += "| `--fullscreen` | no |\n\nAfter the table: --ignored\n";
    // Exactly two problems are expected: the flag left out and the one made up. The word --ignored
    // after the table must not count.
    EXPECT_EQ(TableProblems(fixture, "f.md"),
              (std::vector<std::string>{"f.md: the table of commands lacks --seed",
                                        "f.md: the table of commands names --fullscreen, no option"}));

    // The real one, wherever the docs keep it: exactly one page holds the marker.
    const fs::path root = fs::path(PACKWISE_ASSET_DIR).parent_path();
    // README.md is listed by hand, and every .md file below docs is added at any depth, so the
    // table can move between pages without a change here.
    std::vector<fs::path> pages{root / "README.md"};
    for (const auto& e : fs::recursive_directory_iterator(root / "docs"))
        if (e.path().extension() == ".md") pages.push_back(e.path());
    std::vector<std::string> holders;
    for (const fs::path& page : pages) {
        std::ifstream in(page);
        std::stringstream text;
        text << in.rdbuf();
        if (text.str().find(kTableMarker) == std::string::npos) continue;
        // Relative to the project folder and with forward slashes on every platform, so that
        // messages read the same everywhere.
        const std::string name = fs::relative(page, root).generic_string();
        holders.push_back(name);
        EXPECT_EQ(TableProblems(text.str(), name), std::vector<std::string>{});
    }
    // Without this count a lost marker would pass unnoticed, since the loop would then skip every
    // page and check nothing. Two holders fail as well.
    EXPECT_EQ(holders.size(), 1u) << "put the marker " << kTableMarker
                                  << " above the table of commands, in one page (README.md or docs/)";
}

// The screen sizes docs/console.md gives: 1080x1920 without a window, the window's 540x960 with one.
TEST(CommandLineTest, ScreenSizeIsTheDocumentedOne) {
    struct Case {
        std::vector<std::string> args;
        glm::ivec2 screen;
    };
    // The list covers the default of each kind of mode and a --size that overrides it. Adding
    // --autoplay to --headless still means no window, so the larger size stays.
    for (const Case& c : {Case{{"--headless"}, {1080, 1920}}, Case{{"--console"}, {540, 960}},
                          Case{{"--headless", "--autoplay", "2"}, {1080, 1920}}, Case{{}, {540, 960}},
                          Case{{"--console", "--size", "720x1280"}, {720, 1280}}}) {
        const auto cl = Parse(c.args);
        ASSERT_TRUE(cl) << cl.error;
        EXPECT_EQ(cl->ScreenSize(), c.screen) << (c.args.empty() ? "window" : c.args.front());
    }
}

}  // namespace
}  // namespace pw
