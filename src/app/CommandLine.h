#pragma once
// The game's command line (see README and docs/console.md).
#include <filesystem>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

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
        BenchWindow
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

    /// The screen in pixels: --size, else 1080x1920 without a window (headless, autoplay) and the
    /// window's 540x960 with one (window, --console, --screenshot); --replay is headless.
    glm::ivec2 ScreenSize() const;

    /// Parses argv; on a bad argument returns nothing and sets `error` to a message naming it.
    static std::optional<CommandLine> Parse(int argc, const char* const* argv, std::string& error);
    static const char* Usage();
};

}  // namespace pw
