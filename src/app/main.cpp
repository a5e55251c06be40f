// packwise: the game. Without flags it opens the window and plays; --headless runs the automation
// console on standard input (docs/console.md); --autoplay, --check-levels and --screenshot are the
// tools built on the same game.
#include <chrono>
#include <cstdio>
#include <future>
#include <iostream>
#include <string>
#include <thread>
#include <tuple>

#include <unistd.h>

#include "app/AssetLoader.h"
#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/Console.h"
#include "app/GameApp.h"
#include "app/GameCommands.h"
#include "app/GameConsoleHost.h"
#include "app/GameWindow.h"
#include "app/LevelChecker.h"
#include "app/LevelGenerator.h"
#include "app/LevelReport.h"
#include "app/PlayLoop.h"
#include "app/Replay.h"
#include "app/WebPage.h"
#include "app/WindowBench.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/math/Random.h"
#include "platform/sdk/AnalyticsQueue.h"
#include "platform/system/DataDir.h"
#include "platform/system/Threads.h"

namespace {

// The automation console with every game command, on standard input and output; with a recorder,
// every line is recorded as it runs.
int RunConsole(pw::GameConsoleHost& host, pw::ReplayRecorder* recorder = nullptr) {
    pw::Console console(host);
    pw::RegisterGameCommands(console, host);
    if (recorder) return recorder->Run(console, std::cin, std::cout);
    return console.Run(std::cin, std::cout);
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
    const bool hidden =
        cl.mode == pw::CommandLine::Mode::Screenshot || cl.mode == pw::CommandLine::Mode::LevelReport;
    auto made = pw::GameWindow::Create(
        {.size = size, .hidden = hidden, .vsync = !bench, .programCache = programCache});
    if (made) out.window = std::move(*made);
    out.error = made.error;
    out.ms = pw::StartPhases::Since(t0);
    return out;
}

// The game as launched: made and started, with its window when it has one.
struct Launched {
    std::unique_ptr<pw::GameApp> app;
    std::unique_ptr<pw::GameWindow> window;  ///< none without a window
};

int RunWindow(Launched& launched, const pw::CommandLine& cl) {
    pw::GameApp& app = *launched.app;
    pw::GameWindow* window = launched.window.get();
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
        if (const pw::Status shot = window->Screenshot(cl.screenshotFile); !shot) {
            std::fprintf(stderr, "packwise: %s\n", shot.error.c_str());
            return 1;
        }
        std::printf("packwise: wrote %s\n", cl.screenshotFile.c_str());
        return 0;
    }
    if (cl.mode == pw::CommandLine::Mode::LevelReport)
        return pw::LevelReport::Run(app, *window, cl.reportFile.string(), std::cout, std::cerr,
                                    isatty(2) != 0);
    if (cl.mode == pw::CommandLine::Mode::Console) {
        pw::GameConsoleHost host([&] { window->Frame(); },
                                 [&](const std::string& f) { return window->Screenshot(f); });
        return RunConsole(host);
    }
#ifdef __EMSCRIPTEN__
    // The browser calls the frames from now on; the page keeps the game.
    pw::WebPage::Start(std::move(launched.app), std::move(launched.window));
#else
    pw::PlayLoop loop(*window);
    while (!window->ShouldClose()) std::this_thread::sleep_for(loop.Frame());
#endif
    return 0;
}

// ---- prepare: the run as parsed or as recorded ------------------------------------------------------

// What the game is started with: the command line (a replay's is the recorded one, with its seed),
// the game's options and, with --record, the open recording.
struct Run {
    pw::CommandLine cl;
    pw::GameApp::Options options;
    std::optional<pw::ReplayFile> replay;
    pw::ReplayRecorder recorder;
};

// Reads a recording and the command line it was made with; both sides start the game the same way,
// from memory.
pw::Status LoadReplay(Run& run) {
    auto file = pw::ReplayFile::Load(run.cl.replayFile);
    if (!file) return pw::Status::Fail(file.error);
    std::vector<const char*> argv{"packwise"};
    for (const std::string& a : file->args) argv.push_back(a.c_str());
    auto cl = pw::CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
    if (!cl)
        return pw::Status::Fail(run.cl.replayFile.string() +
                                ": the recorded command line is refused: " + cl.error);
    cl->seed = file->seed;
    cl->recordFile.clear();
    run.cl = std::move(*cl);
    run.replay = std::move(*file);
    return {};
}

// Opens the recording of a --record run; it starts from a copy of the saved profile and never
// writes it back, exactly as its replay will, and without --seed takes one from the clock.
pw::Status OpenRecording(Run& run, int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // A recording names its level list by absolute path, so it replays from any working folder.
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--levels") args[i + 1] = std::filesystem::absolute(args[i + 1]).string();
    run.options.persistentPrefs = false;
    run.options.initialPrefs = pw::GameApp::SavedProfile(run.options.dataDir);
    run.options.seed = run.cl.seed.value_or(pw::Random::ClockSeed());
    return run.recorder.Open(run.cl.recordFile, *run.options.seed, args, run.options.initialPrefs);
}

// The tools that need no game.
int ExportEvents(const pw::CommandLine& cl) {
    const auto queue = pw::AnalyticsQueue::Open(pw::DataDir::Path(cl.dataDir) / pw::GameApp::kAnalyticsFile);
    if (const pw::Status written = queue->Export(cl.exportEventsFile); !written) {
        std::fprintf(stderr, "packwise: --export-events: %s\n", written.error.c_str());
        return 1;
    }
    std::printf("packwise: wrote %zu events to %s (%lld dropped by the queue's cap)\n", queue->Size(),
                cl.exportEventsFile.c_str(), static_cast<long long>(queue->Dropped()));
    return 0;
}

// Reads the command line, sets the process up (data folder, safe area) and fills `run`; runs --help,
// --check-levels and --export-events. Returns the exit code when the process is done without a game.
std::optional<int> Prepare(int argc, char** argv, Run& run) {
    auto parsed = pw::CommandLine::Parse(argc, argv);
    if (!parsed) {
        std::fprintf(stderr, "packwise: %s\n%s", parsed.error.c_str(), pw::CommandLine::Help().c_str());
        return 2;
    }
    if (parsed->help) {
        std::fputs(pw::CommandLine::Help().c_str(), stdout);
        return 0;
    }
    run.cl = std::move(*parsed);
    if (run.cl.mode == pw::CommandLine::Mode::Replay) {
        if (const pw::Status loaded = LoadReplay(run); !loaded) {
            std::fprintf(stderr, "packwise: %s\n", loaded.error.c_str());
            return 2;
        }
    }
    const pw::CommandLine& cl = run.cl;
    if (!cl.dataDir.empty() && !run.replay) {
        std::error_code ec;
        if (!std::filesystem::is_directory(pw::DataDir::Path(cl.dataDir), ec)) {
            std::fprintf(stderr, "packwise: --data-dir: cannot create the folder %s\n", cl.dataDir.c_str());
            return 2;
        }
    }
    if (cl.mode == pw::CommandLine::Mode::CheckLevels)
        return pw::LevelChecker::RunCommand(cl.levelsFile, cl.difficultyFigures, std::cout, std::cerr);
    if (cl.mode == pw::CommandLine::Mode::GenerateLevels) {
        pw::LevelGenerator::Request r;
        r.count = cl.generateLevels;
        if (cl.seed) r.seed = *cl.seed;
        if (cl.difficultyRange) std::tie(r.from, r.to) = *cl.difficultyRange;
        r.out = cl.outFile;
        r.after = cl.afterFile;
        return pw::LevelGenerator::RunCommand(r, std::cout, std::cerr, isatty(2) != 0);
    }
    if (cl.mode == pw::CommandLine::Mode::ExportEvents) return ExportEvents(cl);

    pw::GameApp::Options& options = run.options;
    if (!run.replay) options.dataDir = cl.dataDir;  // a replay reads and writes no data folder
    options.safeArea = cl.safeArea;
    options.levelsFile = cl.levelsFile;
    options.remoteConfig = cl.remoteConfig;
    options.country = cl.country;
    options.seed = cl.seed;
    options.deepLink = cl.deepLink;
    options.adSimFile = cl.adSimFile;
    // A window follows real time; every other run steps fixed frames and never waits on the clock.
    options.fixedStep = run.replay || !pw::CommandLine::Windowed(cl.mode);
    if (!cl.recordFile.empty()) {
        if (const pw::Status opened = OpenRecording(run, argc, argv); !opened) {
            std::fprintf(stderr, "packwise: %s\n", opened.error.c_str());
            return 2;
        }
    }
    if (run.replay) {
        options.persistentPrefs = false;
        options.initialPrefs = run.replay->prefs;
    }
    return std::nullopt;
}

// ---- launch: the game and its window, made side by side ---------------------------------------------

// The start-up hand-off. With a window, the game is made and started (GameApp's constructor and
// Start) on a worker thread while this thread opens the window and its GL context:
//   - the worker touches no window and no GL; this thread touches no game while the worker runs;
//   - the data folder is read before the worker starts (it opens its stores in the same folder);
//   - once the worker is joined (`starting.get()`), the game belongs to this thread alone, which
//     steps, draws and ends it; the worker is gone. The engine follows (Engine::Release there,
//     MoveToThisThread here), and checks that it is used on this thread only from then on.
// Without a window the game is made and started right here. Either fault (the game's or the
// window's) is the message returned.
pw::Result<Launched> Launch(const Run& run) {
    const pw::CommandLine& cl = run.cl;
    const bool windowed = !run.replay && pw::CommandLine::Windowed(cl.mode);
    const std::filesystem::path programCache =
        windowed ? pw::DataDir::Path(run.options.dataDir) / pw::GameWindow::kProgramCacheFile
                 : std::filesystem::path();
    auto starting = std::async(windowed ? pw::AsyncLaunch() : std::launch::deferred, [&run] {
        auto made = std::make_unique<pw::GameApp>(run.options);
        const bool ok = made->Start();
        made->engine().Release();  // taken over by the main thread below
        return std::make_pair(std::move(made), ok);
    });
    OpenedWindow opened;
    if (windowed) opened = OpenWindow(cl, programCache);
    const auto waitedFrom = pw::StartPhases::Clock::now();
    auto [app, started] = starting.get();
    app->engine().MoveToThisThread();  // the worker released it
    if (!started) return pw::Result<Launched>::Fail(app->error());
    if (windowed) {
        if (!opened.window) return pw::Result<Launched>::Fail(opened.error);
        pw::StartPhases& phases = app->startPhases();
        phases.waitedMs = pw::StartPhases::Since(waitedFrom);
        phases.windowMs = opened.ms;
        phases.contextMs = opened.window->contextMs();
        phases.launchMs = opened.window->launchMs();
    }
    return Launched{std::move(app), std::move(opened.window)};
}

// ---- run: the mode's loop ---------------------------------------------------------------------------

int RunGame(Run& run, Launched& launched) {
    const pw::CommandLine& cl = run.cl;
    pw::GameApp& app = *launched.app;
    if (run.options.seed) pw::Random::InitState(*run.options.seed);
    if (launched.window) return RunWindow(launched, cl);
    app.engine().input().SetScreenSize(cl.ScreenSize());
    if (run.replay) {
        pw::GameConsoleHost host([&] { app.engine().Step(); });
        pw::Console console(host);
        pw::RegisterGameCommands(console, host);
        return run.replay->Play(console, std::cout);
    }
    if (cl.mode == pw::CommandLine::Mode::Autoplay) return pw::RunAutoplay(app, cl.autoplayLevels, std::cout);
    pw::GameConsoleHost host([&] { app.engine().Step(); });
    return RunConsole(host, cl.recordFile.empty() ? nullptr : &run.recorder);
}

}  // namespace

int main(int argc, char** argv) {
    Run run;
    if (const auto done = Prepare(argc, argv, run)) return *done;
    auto launched = Launch(run);
    if (!launched) {
        std::fprintf(stderr, "packwise: %s\n", launched.error.c_str());
        return 1;
    }
    return RunGame(run, *launched);
}
