#include "app/WindowBench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "app/AllocCounter.h"
#include "app/AssetLoader.h"
#include "app/GameApp.h"
#include "app/GameWindow.h"
#include "gameplay/AllLevels.h"
#include "gameplay/GamePlay.h"
#include "gameplay/LevelData.h"

namespace pw {
namespace {

// The 3-D pass draws at the window's full size today; a scaled target would report its own scale.
constexpr double kRenderScale = 1.0;
// Frames after the level is ready and before timing starts: the goods fall into their baskets.
constexpr int kSettleFrames = 120;

struct Memory {
    double rssMb = 0;
    double peakMb = 0;
};

// The process's resident and peak resident memory as the kernel counts them (zero where there is
// no /proc).
Memory ReadMemory() {
    Memory m;
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        double kb = 0;
        if (key == "VmRSS:" && status >> kb) m.rssMb = kb / 1024.0;
        if (key == "VmHWM:" && status >> kb) m.peakMb = kb / 1024.0;
    }
    return m;
}

double Percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    const size_t i = std::min(sorted.size() - 1, static_cast<size_t>(p * static_cast<double>(sorted.size())));
    return sorted[i];
}

bool StageReady() { return GamePlay::Instance && GamePlay::Instance->IsStageReady(); }

}  // namespace

int WindowBench::BusiestLevel(const AllLevels& levels) {
    int best = 1;
    size_t bestGoods = 0, bestBoxes = 0;
    for (size_t i = 0; i < levels.Levels.size(); ++i) {
        const auto* l = dynamic_cast<const LevelData*>(levels.Levels[i].get());
        if (!l) continue;
        size_t goods = 0;
        for (const BasketData& b : l->BasketObjects)
            goods += static_cast<size_t>(b.CorrespondingObjectLevelCount);
        if (goods > bestGoods || (goods == bestGoods && l->BoxDatas.size() > bestBoxes)) {
            best = static_cast<int>(i) + 1;
            bestGoods = goods;
            bestBoxes = l->BoxDatas.size();
        }
    }
    return best;
}

int WindowBench::Run(GameApp& app, GameWindow& window, int frames, std::ostream& out, std::ostream& err) {
    auto ready = [&] {
        for (int i = 0; i < 600 && !StageReady(); ++i) window.Frame();
        return StageReady();
    };
    if (!ready()) {
        err << "packwise: --bench-window: the game did not become ready\n";
        return 1;
    }
    const int level = BusiestLevel(*app.assets().levels);
    GamePlay::Instance->Play(level);
    if (!ready()) {
        err << "packwise: --bench-window: level " << level << " did not become ready\n";
        return 1;
    }
    for (int i = 0; i < kSettleFrames; ++i) window.Frame();

    std::vector<double> ms(static_cast<size_t>(frames));
    const Memory start = ReadMemory();
    AllocCounter::Start();
    for (double& t : ms) {
        const auto t0 = std::chrono::steady_clock::now();
        window.Frame();
        t = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    const long allocs = AllocCounter::Stop();
    const Memory end = ReadMemory();
    std::sort(ms.begin(), ms.end());

    const glm::ivec2 size = window.DrawableSize();
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const char* threads = std::getenv("LP_NUM_THREADS");
    char line[256];
    auto print = [&](auto... args) {
        std::snprintf(line, sizeof line, args...);
        out << line << '\n';
    };
    print("bench-window: level %d at %dx%d, %d frames (video driver %s, LP_NUM_THREADS %s)", level, size.x,
          size.y, frames, driver ? driver : "default", threads ? threads : "unset");
    print("frame ms:     median %.2f  p99 %.2f  max %.2f", Percentile(ms, 0.5), Percentile(ms, 0.99),
          ms.empty() ? 0.0 : ms.back());
    print("render scale: %.2f", kRenderScale);
    print("memory MB:    rss at start %.1f  at end %.1f  (%+.1f KB a frame)  peak %.1f", start.rssMb,
          end.rssMb, frames > 0 ? (end.rssMb - start.rssMb) * 1024.0 / frames : 0.0, end.peakMb);
    if (AllocCounter::Supported())
        print("heap allocations a frame: %.1f (C++ new, game side)",
              frames > 0 ? static_cast<double>(allocs) / frames : 0.0);
    else
        print("heap allocations a frame: not counted in this build");
    return 0;
}

}  // namespace pw
