#include "app/CommandLine.h"

#include <charconv>
#include <cstdio>

#include "platform/sdk/AttributionSdkStandIn.h"
#include "platform/system/DataDir.h"
#include "platform/system/Locale.h"

namespace pw {
namespace {

template <class T>
bool Number(const std::string& s, T& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

glm::ivec2 CommandLine::ScreenSize() const {
    if (size) return *size;
    const bool windowless =
        mode == Mode::Headless || mode == Mode::Autoplay || mode == Mode::CheckLevels || mode == Mode::Replay;
    return windowless ? glm::ivec2{1080, 1920} : glm::ivec2{540, 960};
}

const char* CommandLine::Usage() {
    return "usage: packwise [--headless | --console | --autoplay N | --check-levels [FILE] | --screenshot "
           "FILE\n"
           "                | --export-events FILE | --bench-window [--frames N]]\n"
           "                [--scale auto|S] [--refresh HZ]\n"
           "                [--levels FILE] [--data-dir DIR] [--seed N] [--size WxH] [--safe-area T,B]\n"
           "                [--deep-link JSON]\n"
           "                [--remote-config URL|FILE|shipped] [--country CC] [--record FILE] [--ad-sim "
           "FILE]\n"
           "       packwise --replay FILE\n";
}

std::optional<CommandLine> CommandLine::Parse(int argc, const char* const* argv, std::string& error) {
    CommandLine c;
    bool modeSet = false;
    bool framesSet = false;
    auto setMode = [&](Mode m, const std::string& flag) {
        if (modeSet && !(c.mode == Mode::Headless && m == Mode::Autoplay) &&
            !(c.mode == Mode::Autoplay && m == Mode::Headless)) {
            error = flag + " cannot be combined with the other mode flag";
            return false;
        }
        if (!(m == Mode::Headless && c.mode == Mode::Autoplay)) c.mode = m;
        modeSet = true;
        return true;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= argc) {
                error = arg + " needs " + what;
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (arg == "--headless") {
            if (!setMode(Mode::Headless, arg)) return std::nullopt;
        } else if (arg == "--console") {
            if (!setMode(Mode::Console, arg)) return std::nullopt;
        } else if (arg == "--autoplay") {
            auto v = value("a number of levels");
            if (!v) return std::nullopt;
            if (!Number(*v, c.autoplayLevels) || c.autoplayLevels < 1) {
                error = "--autoplay needs a number of levels >= 1, not '" + *v + "'";
                return std::nullopt;
            }
            if (!setMode(Mode::Autoplay, arg)) return std::nullopt;
        } else if (arg == "--check-levels") {
            if (!setMode(Mode::CheckLevels, arg)) return std::nullopt;
            if (i + 1 < argc && argv[i + 1][0] != '-') c.levelsFile = argv[++i];
        } else if (arg == "--screenshot") {
            auto v = value("a file");
            if (!v) return std::nullopt;
            c.screenshotFile = *v;
            if (!setMode(Mode::Screenshot, arg)) return std::nullopt;
        } else if (arg == "--bench-window") {
            if (!setMode(Mode::BenchWindow, arg)) return std::nullopt;
        } else if (arg == "--frames") {
            auto v = value("a number of frames");
            if (!v) return std::nullopt;
            if (!Number(*v, c.benchFrames) || c.benchFrames < 1 || c.benchFrames > 1000000) {
                error = "--frames needs a number of frames from 1 to 1000000, not '" + *v + "'";
                return std::nullopt;
            }
            framesSet = true;
        } else if (arg == "--scale") {
            auto v = value("auto or a render scale from 0.5 to 1");
            if (!v) return std::nullopt;
            float f = 0;
            if (*v == "auto") {
                c.renderScale = 0;
            } else if (Number(*v, f) && f >= 0.5f && f <= 1.0f) {
                c.renderScale = f;
            } else {
                error = "--scale needs auto or a render scale from 0.5 to 1, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (arg == "--refresh") {
            auto v = value("a refresh rate in Hz");
            if (!v) return std::nullopt;
            int hz = 0;
            if (!Number(*v, hz) || hz < 24 || hz > 480) {
                error = "--refresh needs a refresh rate from 24 to 480 Hz, not '" + *v + "'";
                return std::nullopt;
            }
            c.refreshHz = hz;
        } else if (arg == "--record") {
            auto v = value("a file");
            if (!v) return std::nullopt;
            c.recordFile = *v;
        } else if (arg == "--replay") {
            auto v = value("a recording");
            if (!v) return std::nullopt;
            c.replayFile = *v;
            if (!setMode(Mode::Replay, arg)) return std::nullopt;
        } else if (arg == "--export-events") {
            auto v = value("a file");
            if (!v) return std::nullopt;
            c.exportEventsFile = *v;
            if (!setMode(Mode::ExportEvents, arg)) return std::nullopt;
        } else if (arg == "--deep-link") {
            auto v = value("a JSON object of texts");
            if (!v) return std::nullopt;
            std::string why;
            c.deepLink = AttributionSdkStandIn::ParseDeepLink(*v, why);
            if (!c.deepLink) {
                error = "--deep-link: " + why + ", not '" + *v + "'";
                return std::nullopt;
            }
        } else if (arg == "--levels") {
            auto v = value("a file");
            if (!v) return std::nullopt;
            c.levelsFile = *v;
        } else if (arg == "--data-dir") {
            auto v = value("a folder");
            if (!v) return std::nullopt;
            c.dataDir = *v;
            if (std::string why = DataDir::Problem(c.dataDir); !why.empty()) {
                error = "--data-dir cannot use '" + (v->size() > 80 ? v->substr(0, 80) + "..." : *v) +
                        "': " + why;
                return std::nullopt;
            }
        } else if (arg == "--seed") {
            auto v = value("a number");
            if (!v) return std::nullopt;
            unsigned s = 0;
            if (!Number(*v, s)) {
                error = "--seed needs a whole number, not '" + *v + "'";
                return std::nullopt;
            }
            c.seed = s;
        } else if (arg == "--size") {
            auto v = value("WxH");
            if (!v) return std::nullopt;
            const size_t x = v->find('x');
            glm::ivec2 s{0, 0};
            if (x == std::string::npos || !Number(v->substr(0, x), s.x) || !Number(v->substr(x + 1), s.y) ||
                s.x < 16 || s.y < 16 || s.x > 8192 || s.y > 8192) {
                error = "--size needs WxH in pixels (16 to 8192 each), not '" + *v + "'";
                return std::nullopt;
            }
            c.size = s;
        } else if (arg == "--safe-area") {
            auto v = value("T,B");
            if (!v) return std::nullopt;
            const size_t comma = v->find(',');
            SafeInsets s;
            if (comma == std::string::npos || !Number(v->substr(0, comma), s.top) ||
                !Number(v->substr(comma + 1), s.bottom) || s.top < 0 || s.bottom < 0 || s.top > 2048 ||
                s.bottom > 2048) {
                error = "--safe-area needs T,B: the top and bottom insets in pixels (0 to 2048 each), not '" +
                        *v + "'";
                return std::nullopt;
            }
            c.safeArea = s;
        } else if (arg == "--remote-config") {
            auto v = value("a source (an http(s) URL, a file, or shipped)");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error =
                    "--remote-config needs a source (an http(s) URL, a file, or shipped), not an empty text";
                return std::nullopt;
            }
            c.remoteConfig = *v;
        } else if (arg == "--ad-sim") {
            auto v = value("a file");
            if (!v) return std::nullopt;
            c.adSimFile = *v;
        } else if (arg == "--country") {
            auto v = value("a two-letter country code");
            if (!v) return std::nullopt;
            if (!Locale::IsRegionCode(*v)) {
                error = "--country needs a two-letter country code (like tr), not '" + *v + "'";
                return std::nullopt;
            }
            c.country = *v;
        } else if (arg == "--help" || arg == "-h") {
            error = "help";
            return std::nullopt;
        } else {
            error = "unknown argument '" + arg + "'";
            return std::nullopt;
        }
    }
    if (!c.recordFile.empty() && c.mode != Mode::Headless) {
        error = "--record works with --headless only";
        return std::nullopt;
    }
    const bool windowed = c.mode == Mode::Window || c.mode == Mode::Console || c.mode == Mode::Screenshot ||
                          c.mode == Mode::BenchWindow;
    if (c.renderScale && !windowed) {
        error = "--scale works with a window only (the window, --console, --screenshot or --bench-window)";
        return std::nullopt;
    }
    if (c.refreshHz && !windowed) {
        error = "--refresh works with a window only (the window, --console, --screenshot or --bench-window)";
        return std::nullopt;
    }
    if (framesSet && c.mode != Mode::BenchWindow) {
        error = "--frames works with --bench-window only";
        return std::nullopt;
    }
    if (c.safeArea && 2 * (c.safeArea->top + c.safeArea->bottom) > c.ScreenSize().y) {
        error = "--safe-area " + std::to_string(c.safeArea->top) + "," + std::to_string(c.safeArea->bottom) +
                " covers more than half of the " + std::to_string(c.ScreenSize().y) + " px screen height";
        return std::nullopt;
    }
    return c;
}

}  // namespace pw
