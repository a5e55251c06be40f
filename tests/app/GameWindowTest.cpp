// The game's steady frames, headless and in the window: once the busiest level has settled and the
// start-up's ad traffic is over, a frame makes no heap allocation (draw lists, text layouts, scene
// lists and the window's events keep their storage; labels are rebuilt only when they change). And
// the window's start: from the launch screen to the loading cover it shows one colour and the
// game's name, no black.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/AllocCounter.h"
#include "app/AssetLoader.h"
#include "app/Autoplay.h"
#include "app/GameApp.h"
#include "app/GameWindow.h"
#include "app/WindowBench.h"
#include "gameplay/AllLevels.h"
#include "gameplay/GamePlay.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/GlDriverPin.h"
#include "platform/render/UiCanvas.h"
#include "platform/sdk/RemoteConfig.h"
#include "profile/Game.h"
#include "screens/UIStyle.h"
#include "support/TempDir.h"

using namespace pw;

namespace {

// Long enough for the ads that load after start (the shipped simulation answers within seconds).
constexpr int kSettleFrames = 15 * 60;
constexpr int kCountedFrames = 120;
constexpr int kCountWindows = 4;

// A fresh game (no profile left by an earlier test) whose preferences stay in memory.
GameApp::Options FreshGame() {
    GameApp::Options options;
    options.persistentPrefs = false;
    return options;
}

void UseOffscreenDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// The game's window, small and hidden, with the GL driver pinned; null (the caller skips) where no
// GL window opens.
Result<std::unique_ptr<GameWindow>> OpenSmallWindow(GameApp& app) {
    auto opened = GameWindow::Open(app.engine(), {.size = {270, 480}, .hidden = true, .vsync = false});
    if (opened) PinGlDriver();
    return opened;
}

// The window's frame through its screenshot, as RGB bytes; empty, with a failure, when it cannot be
// written or read.
std::vector<uint8_t> ScreenshotRgb(GameWindow& window, const std::string& file) {
    std::vector<uint8_t> rgb;
    if (const Status shot = window.Screenshot(file); !shot) {
        ADD_FAILURE() << shot.error;
        return rgb;
    }
    int w = 0, h = 0, n = 0;
    stbi_uc* png = stbi_load(file.c_str(), &w, &h, &n, 3);
    if (!png) {
        ADD_FAILURE() << "cannot read " << file;
        return rgb;
    }
    rgb.assign(png, png + size_t(w) * size_t(h) * 3);
    stbi_image_free(png);
    return rgb;
}

bool StageReady() { return GamePlay::Instance && GamePlay::Instance->IsStageReady(); }

bool WaitReady(const std::function<void()>& frame) {
    for (int i = 0; i < 1200 && !StageReady(); ++i) frame();
    return StageReady();
}

TEST(GameWindowTest, SteadyFramesOfTheBusiestLevelMakeNoHeapAllocations) {
    if (!AllocCounter::Supported()) GTEST_SKIP() << "allocations are not counted under the sanitizer";
    UseOffscreenDrivers();
    for (const bool windowed : {false, true}) {
        SCOPED_TRACE(windowed ? "in the window" : "headless");
        LogCapture quiet;
        GameApp app(FreshGame());
        ASSERT_TRUE(app.Start()) << app.error();
        std::unique_ptr<GameWindow> window;
        if (windowed) {
            auto opened = OpenSmallWindow(app);
            if (!opened) GTEST_SKIP() << "no GL window here: " << opened.error;
            window = std::move(*opened);
            // Pinned: under a loaded machine the dynamic scale steps, and each step rebuilds the 3-D
            // target, which is a change of the frame, not a steady one.
            window->SetRenderScale(1);
        }
        const std::function<void()> frame = [&] { window ? window->Frame() : app.Frames(1); };
        ASSERT_TRUE(WaitReady(frame));
        GamePlay::Instance->Play(WindowBench::BusiestLevel(*app.assets().levels));
        ASSERT_TRUE(WaitReady(frame));
        // The remote values answer after a pause of wall time, however fast the frames run: wait for
        // them (bounded), so that their activation is not what gets counted.
        RemoteConfig& remote = app.engine().remoteConfig();
        for (int i = 0; i < 2000 && remote.Info().lastFetchStatus == LastFetchStatus::Pending; ++i) {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        for (int i = 0; i < kSettleFrames; ++i) frame();

        // Services run on wall time (an ad loads or refreshes after seconds, however many frames
        // pass), and such an event may allocate, as events may; on a loaded machine 120 frames span
        // more of it. A frame that allocates every time allocates in every window: it takes a
        // window without any allocation to pass.
        long allocs = 0;
        for (int attempt = 0; attempt < kCountWindows; ++attempt) {
            AllocCounter::Start();
            for (int i = 0; i < kCountedFrames; ++i) frame();
            allocs = AllocCounter::Stop();
            if (allocs == 0) break;
        }
        EXPECT_EQ(allocs, 0) << "find them with PACKWISE_ALLOC_TRAP (docs/development.md): a steady frame "
                                "must reuse its storage";
    }
}

// From the launch screen to the loading cover the window shows the launch colour, never black, and
// from the renderer's first frame on the game's name, white, where the cover will draw it.
TEST(GameWindowTest, BootFramesShowTheNameOnTheLaunchColour) {
    UseOffscreenDrivers();
    LogCapture quiet;
    GameApp app(FreshGame());
    ASSERT_TRUE(app.Start()) << app.error();
    auto opened = OpenSmallWindow(app);
    if (!opened) GTEST_SKIP() << "no GL window here: " << opened.error;
    std::unique_ptr<GameWindow> window = std::move(*opened);
    window->Frame();  // the boot scene stands: no camera until the game scene loads half a second on

    test::TempDir dir;
    const std::vector<uint8_t> rgb = ScreenshotRgb(*window, (dir / "boot.png").string());
    const glm::ivec2 size = window->DrawableSize();
    ASSERT_EQ(rgb.size(), size_t(size.x) * size_t(size.y) * 3);
    const Color c = UIStyle::Launch;
    const glm::ivec3 launch(std::lround(c.r * 255), std::lround(c.g * 255), std::lround(c.b * 255));
    const UiCanvas canvas = UiCanvas::Fit(glm::vec2(size));
    const glm::vec2 centre = (canvas.size * 0.5f - glm::vec2(0, UIStyle::kLaunchTitleRaise)) * canvas.scale;
    const glm::vec2 half = glm::vec2(520, 110) * canvas.scale;  // the title's box with a margin
    int worst = 0, white = 0;
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            const size_t i = (size_t(y) * size_t(size.x) + size_t(x)) * 3;
            const glm::ivec3 p(rgb[i], rgb[i + 1], rgb[i + 2]);
            if (glm::all(glm::lessThanEqual(glm::abs(glm::vec2(x, y) - centre), half)))
                white += glm::all(glm::greaterThanEqual(p, glm::ivec3(245)));
            else
                for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(p[k] - launch[k]));
        }
    EXPECT_LE(worst, 1) << "the launch colour around the name";
    EXPECT_GT(white, int(200 * canvas.scale * canvas.scale)) << "the name shows";
}

// The window keeps its frame (the offscreen driver's swap copies nothing away), so each frame draws
// only what changed into it; drawn whole at the same moment, it must show the same pixels.
TEST(GameWindowTest, FramesDrawnInPartsShowWhatFramesDrawnWholeShow) {
    UseOffscreenDrivers();
    LogCapture quiet;
    GameApp app(FreshGame());
    ASSERT_TRUE(app.Start()) << app.error();
    const int level = WindowBench::BusiestLevel(*app.assets().levels);
    const auto plan = PlanLevel(app, level);
    ASSERT_TRUE(plan) << plan.error;
    const std::vector<LevelChecker::Move>& moves = *plan;
    auto opened = OpenSmallWindow(app);
    if (!opened) GTEST_SKIP() << "no GL window here: " << opened.error;
    std::unique_ptr<GameWindow> window = std::move(*opened);
    window->SetRenderScale(0.5f);
    const std::function<void()> frame = [&] { window->Frame(); };
    ASSERT_TRUE(WaitReady(frame));
    GamePlay::Instance->Play(level);
    ASSERT_TRUE(WaitReady(frame));

    test::TempDir dir;
    auto shot = [&](const char* name) { return ScreenshotRgb(*window, (dir / name).string()); };
    int frames = 0, compared = 0, partial = 0;
    auto compare = [&] {
        window->Frame();
        if (++frames % 29 != 0) return;
        const std::vector<uint8_t> parts = shot("parts.png");
        partial += window->FrameStats().windowDrawn < 1 ? 1 : 0;
        window->SetSceneReuse(false);  // the whole 3-D view, so the whole window
        const std::vector<uint8_t> whole = shot("whole.png");
        window->SetSceneReuse(true);
        ASSERT_FALSE(parts.empty());
        EXPECT_TRUE(parts == whole) << "frame " << frames << " differs from the same frame drawn whole";
        ++compared;
    };
    const Status won = PlayToWin(app, moves, compare);
    ASSERT_TRUE(won) << won.error;
    EXPECT_GT(compared, 10);
    EXPECT_GT(partial, compared / 2) << "most frames drew only a part of the window";
}

}  // namespace
