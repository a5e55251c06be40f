#pragma once
// The game's command line: one row per option (CommandLine.cpp) gives the parsing, the --help text
// and the table of commands in docs/commands.md (checked by tests/app/CommandLineTest.cpp).
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include <glm/vec2.hpp>

#include "platform/core/Result.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/system/DeviceInfo.h"

namespace pw {

struct CommandLine {
    enum class Mode {
        Window,
        Headless,
        Console,
        Autoplay,
        CheckLevels,
        Screenshot,
        Replay,
        ExportEvents,
        BenchWindow,
        GenerateLevels,
        LevelReport
    };
    Mode mode = Mode::Window;
    std::filesystem::path levelsFile;  ///< empty: the shipped list
    std::filesystem::path dataDir;     ///< empty: the user's data folder
    std::optional<unsigned> seed;
    std::optional<glm::ivec2> size;  ///< screen (headless) or window size
    /// --safe-area T,B: the screen's top and bottom insets in pixels, as a phone would report them
    /// (none: DeviceInfo's guess from the screen's shape).
    std::optional<SafeInsets> safeArea;
    int autoplayLevels = 0;
    bool difficultyFigures = false;  ///< --check-levels --difficulty
    int generateLevels = 0;          ///< --generate-levels N
    /// --difficulty FROM-TO with --generate-levels (unset: the generator's default range).
    std::optional<std::pair<double, double>> difficultyRange;
    std::filesystem::path outFile;     ///< --out FILE
    std::filesystem::path afterFile;   ///< --after FILE
    std::filesystem::path reportFile;  ///< --level-report FILE.html
    std::string screenshotFile;
    std::filesystem::path recordFile;        ///< --record: the recording to write (headless only)
    std::filesystem::path replayFile;        ///< --replay: the recording to play back
    std::string remoteConfig;                ///< --remote-config SOURCE: URL, file or "shipped"
    std::string country;                     ///< --country CC
    std::filesystem::path exportEventsFile;  ///< --export-events: where the analytics queue goes
    /// --deep-link: the install's deferred deep link for the attribution stand-in.
    std::optional<AttributionSdk::DeepLinkData> deepLink;
    std::filesystem::path adSimFile;  ///< --ad-sim FILE: how the simulated ad networks serve
    int benchFrames = 600;            ///< --frames N: frames timed by --bench-window
    /// --scale auto|S: the window's 3-D render scale (0 = auto); unset keeps the tuning record's.
    std::optional<float> renderScale;
    /// --refresh HZ: the display refresh rate the render scale budgets for (unset: the display's).
    std::optional<int> refreshHz;

    /// --help: print Help() and exit; nothing after it on the line is read.
    bool help = false;

    /// The screen in pixels: --size, else 1080x1920 without a window (headless, autoplay) and the
    /// window's 540x960 with one (window, --console, --screenshot); --replay is headless.
    glm::ivec2 ScreenSize() const;
    /// The window, --console, --screenshot and --bench-window open a window.
    static bool Windowed(Mode mode);

    /// Parses argv; a bad argument yields a message naming it.
    static Result<CommandLine> Parse(int argc, const char* const* argv);
    /// The usage line and one line per option: its flag, its argument and what it does.
    static std::string Help();

    // ---- the table ----------------------------------------------------------------------------------
    /// What follows an option's flag.
    struct Argument {
        enum Kind { None, Required, Optional };
        Kind kind = None;
        const char* name = nullptr;  ///< in the help: "FILE", "N"
        const char* what = nullptr;  ///< in the message when it is missing: "--levels needs a file"
    };
    /// The modes an option works with (every one when `only` is null), and how the message names them:
    /// "--frames works with --bench-window only", "--scale works with a window only (the window, ...)".
    struct Modes {
        unsigned mask = ~0u;
        const char* only = nullptr;
        const char* which = nullptr;  ///< the modes `only` stands for, when it names none
    };
    static constexpr unsigned ModeBit(Mode m) { return 1u << static_cast<unsigned>(m); }
    class Reader;  ///< the line being read (CommandLine.cpp)
    /// Applies the option to the line being read; returns the message refusing it, or "".
    using Setter = std::string (*)(Reader& reader, const std::string& argument);
    struct Option {
        const char* flag;
        Argument argument;
        const char* help;  ///< one line: what the option does
        Modes modes;
        Setter set;
        const char* alias = nullptr;  ///< a short spelling (-h)
    };
    /// Every option, in the order --help lists them.
    static std::span<const Option> Options();
};

}  // namespace pw
