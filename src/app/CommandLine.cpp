/*
 * Turns argv into a CommandLine by looking flags up in one table of options, whose setters write
 * into a Reader that Parse owns. A setter returns an empty text to accept its argument or a
 * message to refuse it, and the first refusal ends the parse. Checks that depend on the final mode
 * or screen size wait until the whole line is read, so an option may stand before the mode flag it
 * depends on. The help text is built from the same table, so a new row shows up in both.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <vector>

#include "platform/core/FromChars.h"
#include "platform/sdk/AttributionSdkStandIn.h"
#include "platform/system/DataDir.h"
#include "platform/system/Locale.h"

namespace pw {

// What the setters share while one line is read: the result so far, the flag being handled (for
// messages) and whether a mode was already chosen. Parse makes a new one per call, so nothing
// carries over between parses.
class CommandLine::Reader {
public:
    CommandLine line;
    const char* flag = "";  ///< the option being read

    /// Switches the line to `wanted`; a second mode is refused, except that --headless and --autoplay
    /// make one (autoplay).
    std::string SetMode(Mode wanted) {
        // True for the two flags in either order, so "--headless --autoplay 5" and "--autoplay 5
        // --headless" are both accepted.
        const bool pair = (line.mode == Mode::Headless && wanted == Mode::Autoplay) ||
                          (line.mode == Mode::Autoplay && wanted == Mode::Headless);
        // Giving the same mode flag twice is refused too: after a first --headless, m_modeSet is
        // true and Headless with Headless is no pair.
        if (m_modeSet && !pair) return std::string(flag) + " cannot be combined with the other mode flag";
        // Autoplay wins over Headless whatever the order; without this test, "--autoplay 5
        // --headless" would fall back to the plain console mode.
        if (!(wanted == Mode::Headless && line.mode == Mode::Autoplay)) line.mode = wanted;
        m_modeSet = true;
        return "";
    }
    /// "<flag> needs <what>, not '<argument>'".
    std::string Needs(const std::string& what, const std::string& argument) const {
        return std::string(flag) + " needs " + what + ", not '" + argument + "'";
    }

private:
    // Set once a mode flag has been accepted. The mode starts as Window, so this flag is what
    // records that the user chose one.
    bool m_modeSet = false;
};

namespace {

using Mode = CommandLine::Mode;
using Reader = CommandLine::Reader;
using Arg = CommandLine::Argument;

// Reads the whole text as one number. The second test refuses leftovers: in "12x" the conversion
// stops at the x, short of the end. `out` may have been written even when this returns false, so
// callers must not use it then.
template <class T>
bool Number(const std::string& s, T& out) {
    auto [end, ec] = FromChars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// "A,B" (or "AxB") as two numbers in [lo, hi].
bool Pair(const std::string& s, char separator, int lo, int hi, int& a, int& b) {
    // Splits at the first separator, so "1x2x3" fails because "2x3" is no number. The limits are
    // compared after both halves have parsed, since && stops at the first failure; they are
    // inclusive.
    const size_t at = s.find(separator);
    return at != std::string::npos && Number(s.substr(0, at), a) && Number(s.substr(at + 1), b) && a >= lo &&
           b >= lo && a <= hi && b <= hi;
}

// The one list of modes that count as windowed: it decides both Windowed() and where --scale and
// --refresh are accepted. A new mode with a window has to be added here.
constexpr unsigned kWindowModes = CommandLine::ModeBit(Mode::Window) | CommandLine::ModeBit(Mode::Console) |
                                  CommandLine::ModeBit(Mode::Screenshot) |
                                  CommandLine::ModeBit(Mode::BenchWindow) |
                                  CommandLine::ModeBit(Mode::LevelReport);
// The default mask has every bit set, so the mode check in Parse passes for these rows and their
// null `only` text is not put into a message.
constexpr CommandLine::Modes kAnyMode{};
// A row with a narrower mask must also give the `only` text, because Parse appends it to a string,
// which a null pointer would break.
constexpr CommandLine::Modes kLevelTools{
    CommandLine::ModeBit(Mode::CheckLevels) | CommandLine::ModeBit(Mode::GenerateLevels),
    "--check-levels or --generate-levels"};
constexpr CommandLine::Modes kWithWindow{
    kWindowModes, "a window", "the window, --console, --screenshot, --bench-window or --level-report"};

// Setter for flags whose whole effect is the mode; the mode is a template parameter because a
// Setter is a plain function pointer and cannot carry captured values.
template <Mode M>
std::string SetsMode(Reader& r, const std::string&) {
    return r.SetMode(M);
}

// The argument, kept as it is in the field.
template <auto Field>
std::string Keeps(Reader& r, const std::string& v) {
    // Nothing is checked here, so an unusable path shows up when the file is used. If the option
    // is given twice, the later value replaces the earlier.
    r.line.*Field = v;
    return "";
}

// The options, one row each: {flag, argument, help, modes, setter}. The table of commands in docs/commands.md
// lists every flag (tests/app/CommandLineTest.cpp checks it).
const CommandLine::Option kOptions[] = {
    // The modes; without one the window opens and plays.
    {"--headless",
     {},
     "the automation console on standard input, no window (docs/console.md)",
     kAnyMode,
     SetsMode<Mode::Headless>},
    {"--console",
     {},
     "the same console with the window open, for scripted screenshots",
     kAnyMode,
     SetsMode<Mode::Console>},
    {"--autoplay",
     {Arg::Required, "N", "a number of levels"},
     "a bot plays N levels from the saved profile",
     kAnyMode,
     [](Reader& r, const std::string& v) {
         // Number writes straight into the line, which is fine because a refusal makes Parse
         // return a failure instead of the line. "0" parses but is refused by the lower limit.
         if (!Number(v, r.line.autoplayLevels) || r.line.autoplayLevels < 1)
             return r.Needs("a number of levels >= 1", v);
         return r.SetMode(Mode::Autoplay);
     }},
    {"--check-levels",
     {Arg::Optional, "FILE"},
     "proves every level of a list (the shipped one) winnable",
     kAnyMode,
     [](Reader& r, const std::string& v) {
         // Without a FILE the field stays as it is, so "--levels my.txt --check-levels" checks
         // my.txt, while "--check-levels" alone leaves it empty for the shipped list.
         if (!v.empty()) r.line.levelsFile = v;
         return r.SetMode(Mode::CheckLevels);
     }},
    {"--screenshot",
     {Arg::Required, "FILE", "a file"},
     "writes the first ready frame as PNG and exits",
     kAnyMode,
     [](Reader& r, const std::string& v) {
         r.line.screenshotFile = v;
         return r.SetMode(Mode::Screenshot);
     }},
    {"--bench-window",
     {},
     "times the window's frames and prints the figures (docs/performance.md)",
     kAnyMode,
     SetsMode<Mode::BenchWindow>},
    {"--replay",
     {Arg::Required, "FILE", "a recording"},
     "plays a recording made with --record, headless",
     kAnyMode,
     [](Reader& r, const std::string& v) {
         r.line.replayFile = v;
         return r.SetMode(Mode::Replay);
     }},
    {"--export-events",
     {Arg::Required, "FILE", "a file"},
     "writes the analytics queue as JSON lines and exits (docs/analytics.md)",
     kAnyMode,
     [](Reader& r, const std::string& v) {
         r.line.exportEventsFile = v;
         return r.SetMode(Mode::ExportEvents);
     }},
    {"--generate-levels",
     {Arg::Required, "N", "a number of levels"},
     "writes N generated levels, each proven winnable, on a difficulty curve (docs/levels.md)",
     kAnyMode,
     [](Reader& r, const std::string& v) {
         if (!Number(v, r.line.generateLevels)) return r.Needs("a number of levels", v);
         return r.SetMode(Mode::GenerateLevels);
     }},
    {"--level-report",
     {Arg::Required, "FILE.html", "an HTML file"},
     "writes a designer's report of a level list (the shipped one, or the FILE after it) as one HTML page",
     kAnyMode,
     [](Reader& r, const std::string& v) {
         r.line.reportFile = v;
         return r.SetMode(Mode::LevelReport);
     }},
    // What the game plays with.
    {"--levels",
     {Arg::Required, "FILE", "a file"},
     "plays another level list (docs/levels.md)",
     kAnyMode,
     Keeps<&CommandLine::levelsFile>},
    {"--data-dir",
     {Arg::Required, "DIR", "a folder"},
     "keeps the profile and the game's other files in DIR",
     kAnyMode,
     [](Reader& r, const std::string& v) {
         r.line.dataDir = v;
         // The folder is tested while parsing, so a bad one is reported before the game starts.
         // The message quotes at most the first 80 bytes of a longer path, followed by "...",
         // while the reason is given in full.
         if (std::string why = DataDir::Problem(r.line.dataDir); !why.empty())
             return "--data-dir cannot use '" + (v.size() > 80 ? v.substr(0, 80) + "..." : v) + "': " + why;
         return std::string();
     }},
    {"--seed",
     {Arg::Required, "N", "a number"},
     "seeds every random generator, for a repeatable run",
     kAnyMode,
     [](Reader& r, const std::string& v) {
         unsigned s = 0;
         // The type is unsigned and the field optional, so 0 is a seed like any other and differs
         // from having given none.
         if (!Number(v, s)) return r.Needs("a whole number", v);
         r.line.seed = s;
         return std::string();
     }},
    {"--size",
     {Arg::Required, "WxH", "WxH"},
     "the screen (or the window) in pixels",
     kAnyMode,
     [](Reader& r, const std::string& v) {
         glm::ivec2 s{0, 0};
         // Parsed into a local first, so the optional is set once both numbers are good. "16x16"
         // passes, "8x600" is refused for its width.
         if (!Pair(v, 'x', 16, 8192, s.x, s.y)) return r.Needs("WxH in pixels (16 to 8192 each)", v);
         r.line.size = s;
         return std::string();
     }},
    {"--safe-area",
     {Arg::Required, "T,B", "T,B"},
     "the screen's top and bottom safe-area insets in pixels, to try a phone (docs/layout.md)",
     kAnyMode,
     [](Reader& r, const std::string& v) {
         SafeInsets s;
         // Only the range of each inset is tested here; whether they fit the screen depends on
         // --size and the mode, which may come later on the line, so Parse tests that at the end.
         if (!Pair(v, ',', 0, 2048, s.top, s.bottom))
             return r.Needs("T,B: the top and bottom insets in pixels (0 to 2048 each)", v);
         r.line.safeArea = s;
         return std::string();
     }},
    {"--remote-config",
     {Arg::Required, "URL|FILE|shipped", "a source (an http(s) URL, a file, or shipped)"},
     "where the ad order and interstitial pacing come from (docs/ads.md)",
     kAnyMode,
     [](Reader& r, const std::string& v) {
         // An empty text is also what the field holds when the option is absent, so accepting it
         // would silently act as if nothing had been given.
         if (v.empty())
             return std::string(r.flag) +
                    " needs a source (an http(s) URL, a file, or shipped), not an empty text";
         r.line.remoteConfig = v;
         return std::string();
     }},
    {"--country",
     {Arg::Required, "CC", "a two-letter country code"},
     "reads the ad documents for that country",
     kAnyMode,
     [](Reader& r, const std::string& v) {
         if (!Locale::IsRegionCode(v)) return r.Needs("a two-letter country code (like tr)", v);
         r.line.country = v;
         return std::string();
     }},
    {"--deep-link",
     {Arg::Required, "JSON", "a JSON object of texts"},
     "the install's deferred attribution deep link (docs/analytics.md)",
     kAnyMode,
     [](Reader& r, const std::string& v) {
         auto link = AttributionSdkStandIn::ParseDeepLink(v);
         // The parser's own reason goes into the message together with the quoted argument, so it
         // is worded differently from what Needs builds.
         if (!link) return std::string(r.flag) + ": " + link.error + ", not '" + v + "'";
         r.line.deepLink = std::move(link.value);
         return std::string();
     }},
    {"--ad-sim",
     {Arg::Required, "FILE", "a file"},
     "how the simulated ad networks serve (docs/ads.md)",
     kAnyMode,
     Keeps<&CommandLine::adSimFile>},
    {"--record",
     {Arg::Required, "FILE", "a file"},
     "records the session for --replay",
     {CommandLine::ModeBit(Mode::Headless), "--headless"},
     Keeps<&CommandLine::recordFile>},
    // The level tools'.
    {"--difficulty",
     {Arg::Optional, "FROM-TO"},
     "with --check-levels: each level's difficulty figures; with --generate-levels: the scores FROM-TO to "
     "rise through (20-60)",
     kLevelTools,
     [](Reader& r, const std::string& v) {
         // The same flag has two meanings, told apart by its argument: alone it asks for figures,
         // with a range it sets the scores. Parse later checks that the form used fits the mode.
         if (v.empty()) {
             r.line.difficultyFigures = true;
             return std::string();
         }
         // The search starts at index 1 so that FROM has at least one character. "20-60" splits at
         // index 2 into 20 and 60; "20" has no dash and is refused.
         const size_t dash = v.find('-', 1);
         std::pair<double, double> range;
         if (dash == std::string::npos || !Number(v.substr(0, dash), range.first) ||
             !Number(v.substr(dash + 1), range.second))
             return r.Needs("a range of scores FROM-TO, like 20-60", v);
         r.line.difficultyRange = range;
         return std::string();
     }},
    {"--out",
     {Arg::Required, "FILE", "a file"},
     "where --generate-levels writes the list (standard output)",
     {CommandLine::ModeBit(Mode::GenerateLevels), "--generate-levels"},
     Keeps<&CommandLine::outFile>},
    {"--after",
     {Arg::Required, "FILE", "a level list"},
     "the list --generate-levels continues (copied first, numbered on)",
     {CommandLine::ModeBit(Mode::GenerateLevels), "--generate-levels"},
     Keeps<&CommandLine::afterFile>},
    // The window's.
    {"--scale",
     {Arg::Required, "auto|S", "auto or a render scale from 0.5 to 1"},
     "the 3-D view's render scale: auto (dynamic) or pinned at 0.5..1",
     kWithWindow,
     [](Reader& r, const std::string& v) {
         float f = 0;
         // 0 stands for auto and cannot be typed as a number, because "0" fails the 0.5 limit. An
         // unset optional means something else again: the option was not given.
         if (v == "auto")
             r.line.renderScale = 0;
         else if (Number(v, f) && f >= 0.5f && f <= 1.0f)
             r.line.renderScale = f;
         else
             return r.Needs("auto or a render scale from 0.5 to 1", v);
         return std::string();
     }},
    {"--refresh",
     {Arg::Required, "HZ", "a refresh rate in Hz"},
     "the display refresh rate (24-480) the render scale budgets a frame for",
     kWithWindow,
     [](Reader& r, const std::string& v) {
         int hz = 0;
         // Both limits are accepted values: 24 and 480 pass, 23 and 481 are refused.
         if (!Number(v, hz) || hz < 24 || hz > 480) return r.Needs("a refresh rate from 24 to 480 Hz", v);
         r.line.refreshHz = hz;
         return std::string();
     }},
    {"--frames",
     {Arg::Required, "N", "a number of frames"},
     "the frames --bench-window times (600)",
     {CommandLine::ModeBit(Mode::BenchWindow), "--bench-window"},
     [](Reader& r, const std::string& v) {
         if (!Number(v, r.line.benchFrames) || r.line.benchFrames < 1 || r.line.benchFrames > 1000000)
             return r.Needs("a number of frames from 1 to 1000000", v);
         return std::string();
     }},
    {"--help",
     {},
     "prints this and exits",
     kAnyMode,
     [](Reader& r, const std::string&) {
         // Parse looks at this flag right after the setter returns and stops reading.
         r.line.help = true;
         return std::string();
     },
     "-h"},
};

// Matches the whole word against the flag and the alias, so a form like "--size=540x960" is
// unknown. The returned pointer lies inside kOptions, and Parse relies on that to compute the
// row's index.
const CommandLine::Option* Find(const std::string& arg) {
    for (const CommandLine::Option& o : kOptions)
        if (arg == o.flag || (o.alias && arg == o.alias)) return &o;
    return nullptr;
}

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const CommandLine::Option> CommandLine::Options() { return kOptions; }

bool CommandLine::Windowed(Mode mode) { return (ModeBit(mode) & kWindowModes) != 0; }

glm::ivec2 CommandLine::ScreenSize() const {
    // An explicit --size wins in every mode, including the level report's.
    if (size) return *size;
    const bool windowless = mode == Mode::Headless || mode == Mode::Autoplay || mode == Mode::CheckLevels ||
                            mode == Mode::Replay || mode == Mode::GenerateLevels;
    // The report's thumbnails: a fifth of a 1080x1920 phone.
    if (mode == Mode::LevelReport) return {216, 384};
    return windowless ? glm::ivec2{1080, 1920} : glm::ivec2{540, 960};
}

std::string CommandLine::Help() {
    std::string out =
        "usage: packwise [OPTION]...\n"
        "Without --headless, --console or another mode it opens the window and plays.\n";
    for (const Option& o : kOptions) {
        std::string left = std::string("  ") + o.flag;
        if (o.alias) left += ", " + std::string(o.alias);
        if (o.argument.kind == Argument::Required) left += std::string(" ") + o.argument.name;
        if (o.argument.kind == Argument::Optional) left += std::string(" [") + o.argument.name + "]";
        // Help texts start at column 34, or two spaces after a longer left part. "  --headless" is
        // padded from 12 to 34 characters, while "  --remote-config URL|FILE|shipped" is already
        // 34 long and becomes 36, so the texts do not run together.
        left.resize(std::max<size_t>(left.size() + 2, 34), ' ');
        out += left + o.help;
        if (o.modes.only) out += std::string(" (with ") + o.modes.only + " only)";
        out += '\n';
    }
    return out;
}

Result<CommandLine> CommandLine::Parse(int argc, const char* const* argv) {
    Reader r;
    // One entry per row of kOptions, at the same index, for the mode check after the loop.
    std::vector<bool> given(std::size(kOptions));
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const Option* o = Find(arg);
        if (!o) return Result<CommandLine>::Fail("unknown argument '" + arg + "'");
        // The table's spelling is used, so an alias appears under its full flag in messages. It
        // must be set before the setter runs, because Needs and SetMode read it.
        r.flag = o->flag;
        std::string value;
        if (o->argument.kind == Argument::Required) {
            // A required argument is missing only at the end of the line. Otherwise the next word
            // is taken whatever it looks like, so in "--out --seed" the file is named "--seed".
            if (i + 1 >= argc) return Result<CommandLine>::Fail(arg + " needs " + o->argument.what);
            value = argv[++i];
        } else if (o->argument.kind == Argument::Optional && i + 1 < argc && argv[i + 1][0] != '-') {
            // An optional argument is taken when the next word does not start with '-':
            // "--check-levels --difficulty" leaves the file empty and reads --difficulty as the
            // next option.
            value = argv[++i];
        }
        if (std::string refused = o->set(r, value); !refused.empty())
            return Result<CommandLine>::Fail(refused);
        // Returns before the mode checks below, so help works beside options that would not fit
        // together. Arguments standing before it still had to be accepted by their setters.
        if (r.line.help) return std::move(r.line);
        given[o - kOptions] = true;
    }
    // Runs after the loop because the mode may be set by a later flag: "--frames 100
    // --bench-window" is valid, though the mode was still Window when --frames was read.
    for (size_t k = 0; k < given.size(); ++k)
        if (given[k] && !(kOptions[k].modes.mask & ModeBit(r.line.mode))) {
            const CommandLine::Modes& m = kOptions[k].modes;
            return Result<CommandLine>::Fail(std::string(kOptions[k].flag) + " works with " + m.only +
                                             " only" + (m.which ? std::string(" (") + m.which + ")" : ""));
        }
    const CommandLine& c = r.line;
    // Both level tools share the row's mask, so the mask alone cannot tell the two forms of
    // --difficulty apart; this test and the next one do.
    if (c.difficultyRange && c.mode != Mode::GenerateLevels)
        return Result<CommandLine>::Fail(
            "--difficulty FROM-TO works with --generate-levels only (--check-levels "
            "takes --difficulty alone)");
    if (c.difficultyFigures && c.mode != Mode::CheckLevels)
        return Result<CommandLine>::Fail(
            "--difficulty works alone with --check-levels only (--generate-levels "
            "takes a range, e.g. --difficulty 20-60)");
    // Needs the final size and mode. On a 1920 px high screen, insets adding up to 960 still pass
    // (exactly half), and 961 is refused because 1922 is more than 1920. Setter limits keep the
    // doubled sum within 8192.
    if (c.safeArea && 2 * (c.safeArea->top + c.safeArea->bottom) > c.ScreenSize().y) {
        return Result<CommandLine>::Fail(
            "--safe-area " + std::to_string(c.safeArea->top) + "," + std::to_string(c.safeArea->bottom) +
            " covers more than half of the " + std::to_string(c.ScreenSize().y) + " px screen height");
    }
    // A member is not moved implicitly on return, so without std::move the whole line would be
    // copied. `c` refers to the same object and must not be read afterwards.
    return std::move(r.line);
}

}  // namespace pw
