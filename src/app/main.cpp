// packwise: the game. Without flags it opens the window and plays; --headless runs the automation
// console on standard input (docs/console.md); --autoplay, --check-levels and --screenshot are the
// tools built on the same game.
#include <chrono>
#include <cstdio>
#include <future>
#include <iostream>
#include <string>
#include <thread>

#include "app/AssetLoader.h"
#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/Console.h"
#include "app/GameApp.h"
#include "app/GameCommands.h"
#include "app/GameConsoleHost.h"
#include "app/GameWindow.h"
#include "app/LevelChecker.h"
#include "app/Replay.h"
#include "app/WindowBench.h"
#include "platform/core/Engine.h"
#include "platform/core/FramePacer.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/math/Random.h"
#include "platform/sdk/AnalyticsQueue.h"
#include "platform/system/DataDir.h"
#include "platform/system/DeviceInfo.h"

namespace {

// The automation console with every game command, on standard input and output; with a recorder,
// every line is recorded as it runs.
int RunConsole(pw::GameConsoleHost& host, pw::ReplayRecorder* recorder = nullptr) {
    pw::Console console(host);
    pw::RegisterGameCommands(console, host);
    if (recorder) return recorder->Run(console, std::cin, std::cout);
    return console.Run(std::cin, std::cout);
}

// A recording made with `--record` or played with `--replay`: the run's command line as recorded,
// with its seed and starting profile. Both sides start the game the same way, from memory.
struct Recorded {
    pw::CommandLine cl;
    pw::ReplayFile file;
};

std::optional<Recorded> LoadReplay(const std::filesystem::path& path, std::string& error) {
    auto file = pw::ReplayFile::Load(path, error);
    if (!file) return std::nullopt;
    std::vector<const char*> argv{"packwise"};
    for (const std::string& a : file->args) argv.push_back(a.c_str());
    auto cl = pw::CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), error);
    if (!cl) {
        error = path.string() + ": the recorded command line is refused: " + error;
        return std::nullopt;
    }
    cl->seed = file->seed;
    cl->recordFile.clear();
    return Recorded{std::move(*cl), std::move(*file)};
}

bool Windowed(pw::CommandLine::Mode mode) {
    using Mode = pw::CommandLine::Mode;
    return mode == Mode::Window || mode == Mode::Console || mode == Mode::Screenshot ||
           mode == Mode::BenchWindow;
}

// The window with its GL context, made on this thread while `starting` makes the game on another.
struct OpenedWindow {
    std::unique_ptr<pw::GameWindow> window;
    std::string error;
    double ms = 0;
};

OpenedWindow OpenWindow(const pw::CommandLine& cl, const std::filesystem::path& programCache) {
    const bool bench = cl.mode == pw::CommandLine::Mode::BenchWindow;
    // Figures are taken at a phone's full resolution unless told otherwise, never held to the refresh.
    const glm::ivec2 size = bench && !cl.size ? glm::ivec2{1080, 1920} : cl.ScreenSize();
    OpenedWindow out;
    const auto t0 = pw::StartPhases::Clock::now();
    out.window = pw::GameWindow::Create(size, cl.mode == pw::CommandLine::Mode::Screenshot, out.error, !bench,
                                        programCache);
    out.ms = pw::StartPhases::Since(t0);
    return out;
}

int RunWindow(pw::GameApp& app, std::unique_ptr<pw::GameWindow> window, const pw::CommandLine& cl) {
    std::string error;
    const bool bench = cl.mode == pw::CommandLine::Mode::BenchWindow;
    pw::StartPhases& phases = app.startPhases();
    window->Attach(app.engine());
    const float scale = cl.renderScale.value_or(app.assets().config.renderScale);
    window->SetRenderScale(scale);
    if (cl.refreshHz) window->SetRefreshRate(*cl.refreshHz);
    if (bench) {
        // The first frame is the bench's own first one; other modes count their frames themselves.
        const auto t1 = pw::StartPhases::Clock::now();
        window->Frame();
        phases.firstFrameMs = pw::StartPhases::Since(t1);
        phases.totalMs = pw::StartPhases::Since(phases.begun);
        return pw::WindowBench::Run(app, *window, cl.benchFrames, scale, std::cout, std::cerr);
    }
    if (cl.mode == pw::CommandLine::Mode::Screenshot) {
        pw::GameConsoleHost host([&] { window->Frame(); });
        for (int i = 0; i < pw::Console::kReadyFrameLimit && !host.Ready(); ++i) window->Frame();
        if (!host.Ready()) {
            std::fprintf(stderr, "packwise: the level did not become ready\n");
            return 1;
        }
        window->Frame();
        if (!window->Screenshot(cl.screenshotFile, error)) {
            std::fprintf(stderr, "packwise: %s\n", error.c_str());
            return 1;
        }
        std::printf("packwise: wrote %s\n", cl.screenshotFile.c_str());
        return 0;
    }
    if (cl.mode == pw::CommandLine::Mode::Console) {
        pw::GameConsoleHost host(
            [&] { window->Frame(); },
            [&](const std::string& f, std::string& e) { return window->Screenshot(f, e); });
        return RunConsole(host);
    }
    // Real time, with long stalls cut short so the game never jumps; paced to the display where
    // the swap does not wait for it.
    using Clock = std::chrono::steady_clock;
    const pw::FramePacer pacer(window->RefreshRate());
    auto last = Clock::now();
    while (!window->ShouldClose()) {
        const auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        if (dt > 0.05f) dt = 0.05f;
        window->Frame(dt);
        std::this_thread::sleep_for(pacer.WaitAfter(Clock::now() - now));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto parsed = pw::CommandLine::Parse(argc, argv, error);
    if (!parsed) {
        if (error != "help") std::fprintf(stderr, "packwise: %s\n", error.c_str());
        std::fputs(pw::CommandLine::Usage(), stderr);
        return error == "help" ? 0 : 2;
    }
    std::optional<Recorded> replay;
    if (parsed->mode == pw::CommandLine::Mode::Replay) {
        replay = LoadReplay(parsed->replayFile, error);
        if (!replay) {
            std::fprintf(stderr, "packwise: %s\n", error.c_str());
            return 2;
        }
    }
    const pw::CommandLine& cl = replay ? replay->cl : *parsed;
    if (cl.safeArea) pw::DeviceInfo::SetSafeInsets(*cl.safeArea);
    if (!cl.dataDir.empty() && !replay) {
        pw::DataDir::SetOverride(cl.dataDir);
        std::error_code ec;
        if (!std::filesystem::is_directory(pw::DataDir::Path(), ec)) {
            std::fprintf(stderr, "packwise: --data-dir: cannot create the folder %s\n", cl.dataDir.c_str());
            return 2;
        }
    }
    if (cl.mode == pw::CommandLine::Mode::CheckLevels)
        return pw::LevelChecker::RunCommand(cl.levelsFile, std::cout, std::cerr);
    if (cl.mode == pw::CommandLine::Mode::ExportEvents) {
        const auto queue = pw::AnalyticsQueue::Open(pw::DataDir::Path() / pw::GameApp::kAnalyticsFile);
        if (!queue->Export(cl.exportEventsFile, error)) {
            std::fprintf(stderr, "packwise: --export-events: %s\n", error.c_str());
            return 1;
        }
        std::printf("packwise: wrote %zu events to %s (%lld dropped by the queue's cap)\n", queue->Size(),
                    cl.exportEventsFile.c_str(), static_cast<long long>(queue->Dropped()));
        return 0;
    }

    pw::GameApp::Options options;
    options.levelsFile = cl.levelsFile;
    options.remoteConfig = cl.remoteConfig;
    options.country = cl.country;
    options.seed = cl.seed;
    pw::ReplayRecorder recorder;
    std::vector<std::string> args(argv + 1, argv + argc);
    // A recording names its level list by absolute path, so it replays from any working folder.
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--levels") args[i + 1] = std::filesystem::absolute(args[i + 1]).string();
    if (!cl.recordFile.empty()) {
        // A recording starts from a copy of the saved profile and never writes it back, exactly as
        // its replay will; without --seed it takes one from the clock and writes it down.
        options.persistentPrefs = false;
        options.initialPrefs = pw::GameApp::SavedProfile();
        options.seed = cl.seed.value_or(pw::Random::ClockSeed());
        if (!recorder.Open(cl.recordFile, *options.seed, args, options.initialPrefs, error)) {
            std::fprintf(stderr, "packwise: %s\n", error.c_str());
            return 2;
        }
    }
    if (replay) {
        options.persistentPrefs = false;
        options.initialPrefs = replay->file.prefs;
    }
    options.deepLink = cl.deepLink;
    options.adSimFile = cl.adSimFile;
    // With a window the game is made and started on a worker while this thread brings the window and
    // its GL context up (the game needs no window until Attach); without one, right here.
    const bool windowed = !replay && Windowed(cl.mode);
    // Named here, before the worker opens its stores in the same folder.
    const std::filesystem::path programCache =
        windowed ? pw::DataDir::Path() / pw::GameWindow::kProgramCacheFile : std::filesystem::path();
    auto starting = std::async(windowed ? std::launch::async : std::launch::deferred, [&options] {
        auto made = std::make_unique<pw::GameApp>(options);
        const bool ok = made->Start();
        return std::make_pair(std::move(made), ok);
    });
    OpenedWindow opened;
    if (windowed) opened = OpenWindow(cl, programCache);
    const auto waitedFrom = pw::StartPhases::Clock::now();
    auto [made, started] = starting.get();
    pw::GameApp& app = *made;
    if (!started) {
        std::fprintf(stderr, "packwise: %s\n", app.error().c_str());
        return 1;
    }
    if (windowed) {
        if (!opened.window) {
            std::fprintf(stderr, "packwise: %s\n", opened.error.c_str());
            return 1;
        }
        pw::StartPhases& phases = app.startPhases();
        phases.waitedMs = pw::StartPhases::Since(waitedFrom);
        phases.windowMs = opened.ms;
        phases.contextMs = opened.window->contextMs();
        phases.launchMs = opened.window->launchMs();
    }
    if (options.seed) pw::Random::InitState(*options.seed);
    if (replay) {
        app.engine().input().SetScreenSize(cl.ScreenSize());
        pw::GameConsoleHost host([&] { app.engine().Step(); });
        pw::Console console(host);
        pw::RegisterGameCommands(console, host);
        return replay->file.Play(console, std::cout);
    }

    switch (cl.mode) {
        case pw::CommandLine::Mode::Headless: {
            app.engine().input().SetScreenSize(cl.ScreenSize());
            pw::GameConsoleHost host([&] { app.engine().Step(); });
            return RunConsole(host, cl.recordFile.empty() ? nullptr : &recorder);
        }
        case pw::CommandLine::Mode::Autoplay:
            app.engine().input().SetScreenSize(cl.ScreenSize());
            return pw::RunAutoplay(app, cl.autoplayLevels, std::cout);
        default:
            return RunWindow(app, std::move(opened.window), cl);
    }
}
