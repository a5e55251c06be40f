// packwise: the game. Without flags it opens the window and plays; --headless runs the automation
// console on standard input (docs/console.md); --autoplay, --check-levels and --screenshot are the
// tools built on the same game.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/Console.h"
#include "app/GameApp.h"
#include "app/GameCommands.h"
#include "app/GameConsoleHost.h"
#include "app/GameWindow.h"
#include "app/LevelChecker.h"
#include "platform/DataDir.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace {

constexpr glm::ivec2 kWindowSize{540, 960};
constexpr glm::ivec2 kHeadlessScreen{1080, 1920};

// The automation console with every game command, on standard input and output.
int RunConsole(pw::GameConsoleHost& host) {
    pw::Console console(host);
    pw::RegisterGameCommands(console, host);
    return console.Run(std::cin, std::cout);
}

int RunWindow(pw::GameApp& app, const pw::CommandLine& cl) {
    std::string error;
    auto window = pw::GameWindow::Open(app.engine(), cl.size.value_or(kWindowSize),
                                       cl.mode == pw::CommandLine::Mode::Screenshot, error);
    if (!window) {
        std::fprintf(stderr, "packwise: %s\n", error.c_str());
        return 1;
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
    // Real time, with long stalls cut short so the game never jumps.
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!window->ShouldClose()) {
        const auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        if (dt > 0.05f) dt = 0.05f;
        window->Frame(dt);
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
    const pw::CommandLine& cl = *parsed;
    if (!cl.dataDir.empty()) {
        pw::DataDir::SetOverride(cl.dataDir);
        std::error_code ec;
        if (!std::filesystem::is_directory(pw::DataDir::Path(), ec)) {
            std::fprintf(stderr, "packwise: --data-dir: cannot create the folder %s\n", cl.dataDir.c_str());
            return 2;
        }
    }
    if (cl.mode == pw::CommandLine::Mode::CheckLevels)
        return pw::LevelChecker::RunCommand(cl.levelsFile, std::cout, std::cerr);

    pw::GameApp::Options options;
    options.levelsFile = cl.levelsFile;
    options.remoteConfig = cl.remoteConfig;
    options.country = cl.country;
    pw::GameApp app(options);
    if (!app.Start()) {
        std::fprintf(stderr, "packwise: %s\n", app.error().c_str());
        return 1;
    }
    if (cl.seed) pw::Random::InitState(*cl.seed);

    switch (cl.mode) {
        case pw::CommandLine::Mode::Headless: {
            app.engine().input().SetScreenSize(cl.size.value_or(kHeadlessScreen));
            pw::GameConsoleHost host([&] { app.engine().Step(); });
            return RunConsole(host);
        }
        case pw::CommandLine::Mode::Autoplay:
            app.engine().input().SetScreenSize(cl.size.value_or(kHeadlessScreen));
            return pw::RunAutoplay(app, cl.autoplayLevels, std::cout);
        default:
            return RunWindow(app, cl);
    }
}
