#include "app/WindowBench.h"

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "app/AllocCounter.h"
#include "app/AssetLoader.h"
#include "app/Autoplay.h"
#include "app/GameApp.h"
#include "app/GameWindow.h"
#include "gameplay/AllLevels.h"
#include "gameplay/GamePlay.h"
#include "gameplay/LevelData.h"
#include "platform/render/Renderer.h"

namespace pw {
namespace {

// Frames after the level is ready and before timing starts: the goods fall into their baskets.
constexpr int kSettleFrames = 120;
// Then, where allocations are counted, the start-up's ad and analytics traffic (ads load for some
// seconds after start, with quiet seconds in between) runs out: until three seconds of frames pass
// without a heap allocation, at most this many frames (a frame that always allocates never gets
// quiet, and shows in the figure).
constexpr int kQuietFrames = 180;
constexpr int kMaxQuietWait = 1800;

struct Memory {
    double rssMb = 0;
    double peakMb = 0;
    double ownMb = 0;     // anonymous pages and the heap: what the game (and the driver for it) made
    double driverMb = 0;  // the GL driver's libraries: code, read-only data and their relocated tables
    double filesMb = 0;   // the other libraries' and the game's own file pages
};

// Whether a mapped file is part of the GL driver (Mesa's loader, its gallium drivers, LLVM).
bool DriverFile(const std::string& path) {
    for (const char* part :
         {"libgallium", "libLLVM", "/dri/", "libGLX_mesa", "libEGL_mesa", "libglapi", "libGL.", "libGLX.",
          "libGLdispatch", "libEGL.", "libgbm", "libvulkan", "libdrm"})
        if (path.find(part) != std::string::npos) return true;
    return false;
}

// The process's resident and peak resident memory as the kernel counts them, the resident pages
// split by what holds them (zero where there is no /proc).
Memory ReadMemory() {
    Memory m;
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        double kb = 0;
        if (key == "VmRSS:" && status >> kb) m.rssMb = kb / 1024.0;
        if (key == "VmHWM:" && status >> kb) m.peakMb = kb / 1024.0;
    }
    // /proc/self/smaps: a header line for each mapping (its file last), then its counts in kB. A
    // file's pages written to (its relocated data) count as anonymous.
    std::ifstream smaps("/proc/self/smaps");
    std::string line, file;
    double rssKb = 0;
    auto mapping = [&](double anonKb) {
        const double fileKb = std::max(rssKb - anonKb, 0.0);
        // The driver's libraries' own written pages (LLVM's relocated tables, some 8 MB) are the
        // driver's, like its code: every GL program has them.
        if (!file.empty() && file.front() == '/' && DriverFile(file)) {
            m.driverMb += rssKb / 1024.0;
            return;
        }
        m.ownMb += anonKb / 1024.0;
        m.filesMb += fileKb / 1024.0;
    };
    while (std::getline(smaps, line)) {
        if (line.empty()) continue;
        if (std::isxdigit(static_cast<unsigned char>(line.front())) && line.find('-') < line.find(' ')) {
            // address perms offset dev inode [path]
            size_t pos = 0;
            for (int field = 0; field < 5 && pos != std::string::npos; ++field)
                pos = line.find_first_not_of(' ', line.find(' ', pos));
            file = pos == std::string::npos ? "" : line.substr(pos);
            rssKb = 0;
        } else if (line.rfind("Rss:", 0) == 0) {
            rssKb = std::atof(line.c_str() + 4);
        } else if (line.rfind("Anonymous:", 0) == 0) {
            mapping(std::atof(line.c_str() + 10));
        }
    }
    return m;
}

// One printf-style line; the attribute lets the compiler check each format against its arguments.
[[gnu::format(printf, 2, 3)]] void PrintLine(std::ostream& out, const char* format, ...) {
    char line[256];
    va_list args;
    va_start(args, format);
    // va_start above starts it; clang-tidy 14's analyzer loses that through the attribute.
    std::vsnprintf(line, sizeof line, format, args);  // NOLINT(clang-analyzer-valist.Uninitialized)
    va_end(args);
    out << line << '\n';
}

double Percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    const size_t i = std::min(sorted.size() - 1, static_cast<size_t>(p * static_cast<double>(sorted.size())));
    return sorted[i];
}

// User and system CPU time the process has used, in ms. Unlike wall time it does not grow when
// other work on the machine delays the rasterizer's threads.
double CpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(u.ru_utime) + ms(u.ru_stime);
}

// One timed run: each frame's wall time and the render scale it was drawn at.
class Timing {
public:
    explicit Timing(GameWindow& window, int frames = 0) : m_window(window), m_cpu0(CpuMs()) {
        ms.reserve(static_cast<size_t>(frames));
        scales.reserve(static_cast<size_t>(frames));
    }
    // One window frame, timed.
    void Frame() {
        const auto t0 = std::chrono::steady_clock::now();
        m_window.Frame();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        scales.push_back(m_window.RenderScale());
        const Renderer::Stats& stats = m_window.FrameStats();
        reused += stats.sceneReused ? 1 : 0;
        drawn += stats.windowDrawn;
        calls += stats.drawCalls;
        uiCalls += stats.uiDrawCalls;
        uiCallsMax = std::max(uiCallsMax, stats.uiDrawCalls);
        idle += stats.drawCalls == 0 ? 1 : 0;
    }
    // Ends the run: the figures are read from here on.
    void Finish() {
        cpuMs = (CpuMs() - m_cpu0) / static_cast<double>(std::max<size_t>(ms.size(), 1));
        std::sort(ms.begin(), ms.end());
        std::sort(scales.begin(), scales.end());
    }

    std::vector<double> ms;
    std::vector<double> scales;
    int reused = 0;                 // frames that drew none of the 3-D view again
    double drawn = 0;               // the share of the window drawn, summed over the frames
    double calls = 0, uiCalls = 0;  // draw calls, all and the UI's, summed over the frames
    int uiCallsMax = 0;             // the UI's draw calls in the frame with the most
    int idle = 0;                   // frames that made no draw call
    double cpuMs = 0;               // CPU time of all the process's threads (the rasterizer's too) a frame

private:
    GameWindow& m_window;
    double m_cpu0;
};

Timing TimeFrames(GameWindow& window, int frames) {
    Timing r(window, frames);
    for (int i = 0; i < frames; ++i) r.Frame();
    r.Finish();
    return r;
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

int WindowBench::Run(GameApp& app, GameWindow& window, int frames, float scale, std::ostream& out,
                     std::ostream& err) {
    const int level = BusiestLevel(*app.assets().levels);
    // The moves of the run that plays the level, found before the game scene runs: the checker needs
    // the stage to itself (its own goes at the end of the next frame).
    const auto plan = PlanLevel(app, level);
    if (!plan) {
        err << "packwise: --bench-window: no winning sequence for level " << level << " (" << plan.error
            << ")\n";
        return 1;
    }
    const std::vector<LevelChecker::Move>& moves = *plan;
    auto ready = [&] {
        for (int i = 0; i < 600 && !StageReady(); ++i) window.Frame();
        return StageReady();
    };
    if (!ready()) {
        err << "packwise: --bench-window: the game did not become ready\n";
        return 1;
    }
    GamePlay::Instance->Play(level);
    if (!ready()) {
        err << "packwise: --bench-window: level " << level << " did not become ready\n";
        return 1;
    }
    for (int i = 0; i < kSettleFrames; ++i) window.Frame();
    int waited = 0;
    for (long allocs = AllocCounter::Supported() ? 1 : 0; allocs > 0 && waited < kMaxQuietWait;
         waited += kQuietFrames) {
        AllocCounter::Start();
        for (int i = 0; i < kQuietFrames; ++i) window.Frame();
        allocs = AllocCounter::Stop();
    }

    // The game's path at rest first, while nothing else has been drawn: its memory is the game's
    // own, not what the old path's multisampled target leaves in the allocators.
    window.SetRenderScale(scale);
#ifdef __GLIBC__     // glibc's alone (not the web's C library)
    malloc_trim(0);  // what the level checker's search freed
#endif
    const Memory start = ReadMemory();
    AllocCounter::Start();
    const Timing now = TimeFrames(window, frames);
    const long allocs = AllocCounter::Stop();
    const long mallocs = AllocCounter::MallocCount();
    const Memory end = ReadMemory();
    // The old path (full resolution, 4x multisampling), then the game's with its 3-D view drawn every
    // frame, as while a player moves a box.
    window.SetMultisampling(true);
    window.SetRenderScale(1);
    const Timing old = TimeFrames(window, frames);
    window.SetMultisampling(false);
    window.SetRenderScale(scale);
    window.SetSceneReuse(false);
    const Timing drawn = TimeFrames(window, frames);
    window.SetSceneReuse(true);
    // Then the level played to its win, as a player would: the door, boxes flown out and back, goods
    // dropped into the grid.
    Timing played(window);
    if (const Status won = PlayToWin(app, moves, [&] { played.Frame(); }); !won) {
        err << "packwise: --bench-window: playing level " << level << " failed: " << won.error << "\n";
        return 1;
    }
    played.Finish();

    const glm::ivec2 size = window.DrawableSize();
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const char* threads = std::getenv("LP_NUM_THREADS");
    PrintLine(
        out,
        "bench-window: level %d at %dx%d, %d frames a run after %d settling (video driver %s, LP_NUM_THREADS "
        "%s, scale budgeted for %.0f Hz)",
        level, size.x, size.y, frames, kSettleFrames + waited, driver ? driver : "default",
        threads ? threads : "unset", window.RefreshRate());
    PrintLine(out,
              "run                                    frame ms: median     p99     max   cpu ms"
              "   render scale: min  median   3-D reused  window drawn");
    auto row = [&](const char* name, const Timing& r) {
        const double n = static_cast<double>(std::max<size_t>(r.ms.size(), 1));
        PrintLine(out, "%-38s %17.2f %7.2f %7.2f %8.2f %18.2f %7.2f %8d%% %12d%%", name,
                  Percentile(r.ms, 0.5), Percentile(r.ms, 0.99), r.ms.back(), r.cpuMs, r.scales.front(),
                  Percentile(r.scales, 0.5), static_cast<int>(std::lround(100.0 * r.reused / n)),
                  static_cast<int>(std::lround(100.0 * r.drawn / n)));
    };
    row("old: 4x MSAA, full scale", old);
    char scaleName[32];
    if (scale > 0)
        std::snprintf(scaleName, sizeof scaleName, "scale %.2f", static_cast<double>(scale));
    else
        std::snprintf(scaleName, sizeof scaleName, "auto scale");
    char name[64];
    std::snprintf(name, sizeof name, "new: %s, 3-D drawn each frame", scaleName);
    row(name, drawn);
    std::snprintf(name, sizeof name, "new: %s, at rest", scaleName);
    row(name, now);
    std::snprintf(name, sizeof name, "new: %s, played (%zu frames)", scaleName, played.ms.size());
    row(name, played);
    auto ratio = [&](const Timing& r) {
        return Percentile(old.ms, 0.5) / std::max(Percentile(r.ms, 0.5), 1e-9);
    };
    PrintLine(out, "median old / new: drawn each frame %.2f, at rest %.2f, played %.2f", ratio(drawn),
              ratio(now), ratio(played));
    out << app.startPhases().Line() << '\n';
    PrintLine(out, "memory MB (new run): rss at start %.1f  at end %.1f  (%+.1f KB a frame)  peak %.1f",
              start.rssMb, end.rssMb, frames > 0 ? (end.rssMb - start.rssMb) * 1024.0 / frames : 0.0,
              end.peakMb);
    PrintLine(
        out,
        "memory MB (new run): game's own (anonymous + heap) at start %.1f  at end %.1f  (%+.1f KB a frame);"
        "  GL driver's libraries %.1f;  other libraries' and the game's file pages %.1f",
        start.ownMb, end.ownMb, frames > 0 ? (end.ownMb - start.ownMb) * 1024.0 / frames : 0.0, end.driverMb,
        end.filesMb);
    auto calls = [&](const char* runName, const Timing& r) {
        const double n = static_cast<double>(std::max<size_t>(r.ms.size(), 1));
        PrintLine(
            out,
            "draw calls a frame, %-18s %6.1f, of them the UI's %5.1f (at most %d); frames with none %3d%%",
            runName, r.calls / n, r.uiCalls / n, r.uiCallsMax,
            static_cast<int>(std::lround(100.0 * r.idle / n)));
    };
    calls("drawn each frame:", drawn);
    calls("at rest:", now);
    calls("played:", played);
    const double perFrame = frames > 0 ? 1.0 / frames : 0.0;
    if (AllocCounter::Supported())
        PrintLine(out, "heap allocations a frame (new run): %.1f (C++ new, game side)",
                  static_cast<double>(allocs) * perFrame);
    else
        PrintLine(out, "heap allocations a frame: not counted in this build");
    if (AllocCounter::MallocSupported())
        PrintLine(out,
                  "C heap allocations a frame (new run): %.1f (malloc: the GL driver, SDL, the C libraries, "
                  "all threads)",
                  static_cast<double>(mallocs) * perFrame);
    return 0;
}

}  // namespace pw
