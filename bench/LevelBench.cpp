// The shipped levels: building one, proving them all winnable, a drop attempt through the pointer on
// the busiest level's nearly full box, a touch ray cast over it, one headless frame of that level in
// the real game scene (at rest, and while its goods settle after a build), and the game's start.
//
// "Busiest" is the shipped level with the most goods (ties: the most boxes). Its busy state is made
// by playing the level checker's winning sequence, all but the last move, then opening the box of
// that last move through the box's own touch handler.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/AllocCounter.h"
#include "app/AssetLoader.h"
#include "app/GameApp.h"
#include "app/GameScenes.h"
#include "app/LevelChecker.h"
#include "app/WindowBench.h"
#include "gameplay/AllLevels.h"
#include "gameplay/BaseBoxGrid.h"
#include "gameplay/BasketController.h"
#include "gameplay/BasketManager.h"
#include "gameplay/BasketObject.h"
#include "gameplay/BoxConroller.h"
#include "gameplay/FridgeConroller.h"
#include "gameplay/GamePlay.h"
#include "gameplay/LevelManager.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "profile/Game.h"

namespace {

using namespace pw;

// The shipped assets in the current engine.
std::shared_ptr<const GameAssets> LoadShipped() {
    auto r = AssetLoader().LoadGame();
    return r ? std::make_shared<const GameAssets>(std::move(*r.value)) : nullptr;
}

// The same for a benchmark, which is skipped when they do not load.
std::shared_ptr<const GameAssets> LoadShipped(benchmark::State& state) {
    auto assets = LoadShipped();
    if (!assets) state.SkipWithError("the shipped assets do not load");
    return assets;
}

// The busiest level and a winning sequence for it, found in an engine of its own.
struct Plan {
    int level = 0;
    std::vector<LevelChecker::Move> moves;
};

Plan BusiestPlan() {
    Engine engine;
    LogCapture quiet;
    auto assets = LoadShipped();
    if (!assets) return {};
    Plan plan{WindowBench::BusiestLevel(*assets->levels), {}};
    LevelChecker checker(assets->config);
    LevelChecker::LevelReport r = checker.Check(*assets->levels, plan.level);
    if (r.winnable) plan.moves = std::move(r.moves);
    return plan;
}

// One good of the plan placed as the drop attempt places it: the basket selected, the grid's own
// placement, then the basket and the level manager told.
bool Place(const LevelChecker::Move& m) {
    LevelManager* lm = LevelManager::Instance;
    BasketController* basket = lm->BasketControllers[static_cast<size_t>(m.basket)].get();
    BaseBoxGrid* grid = lm->baseboxGrids[static_cast<size_t>(m.box)].get();
    BasketManager::Instance->selectedBasket = basket;
    grid->OnTouchDown();
    if (!grid->PlaceObject(m.x, m.y, basket->BasketObject.get())) return false;
    basket->OnPlaceObject();
    lm->OnPlaceObject();
    return true;
}

// The real game scene on the busiest level, every good but the last placed, the last good's box open
// and its basket selected.
class BusyGame {
public:
    bool Start(const Plan& plan) {
        if (plan.moves.empty()) return false;
        GameApp::Options options;
        options.persistentPrefs = false;
        m_app = std::make_unique<GameApp>(options);
        if (!m_app->Start()) return false;
        auto ready = [this](int limit) {
            for (int i = 0; i < limit; ++i) {
                if (GamePlay::Instance && GamePlay::Instance->IsStageReady()) return true;
                m_app->Frames(1);
            }
            return false;
        };
        if (!ready(600)) return false;
        GamePlay::Instance->Play(plan.level);
        if (!ready(600)) return false;
        m_app->Frames(60);  // the goods settle in their baskets
        for (size_t i = 0; i + 1 < plan.moves.size(); ++i)
            if (!Place(plan.moves[i])) return false;

        last = plan.moves.back();
        LevelManager* lm = LevelManager::Instance;
        RaycastHit hit;
        bool swallow = false;
        lm->fridgeController->OnTouchDown(hit, swallow);
        m_app->Frames(40);
        m_grid = lm->baseboxGrids[static_cast<size_t>(last.box)].get();
        m_grid->BoxConroller->OnTouchDown(hit, swallow);
        m_app->Frames(60);
        BasketManager::Instance->BasketScaleUp(lm->BasketControllers[static_cast<size_t>(last.basket)].get());
        m_app->Frames(30);
        return m_grid->BoxConroller->IsReady;
    }

    /// A column of the open box that is full to the top: every footprint over it is refused on
    /// every layer, with no ghost.
    bool FullColumn(int& cx, int& cy) const {
        for (int x = 0; x < m_grid->sizeX; ++x)
            for (int y = 0; y < m_grid->sizeY; ++y) {
                bool full = true;
                for (int z = 0; z < m_grid->sizeZ; ++z) full = full && m_grid->Cell(x, y, z).HasObject();
                if (full) {
                    cx = x;
                    cy = y;
                    return true;
                }
            }
        return false;
    }

    /// Gives the selected basket the level's good with the biggest footprint instead of its own:
    /// over the last free spot that good is partly blocked everywhere, so its ghost is due.
    void SelectBiggestGood() {
        BasketController* selected = BasketManager::Instance->selectedBasket.get();
        for (const auto& b : LevelManager::Instance->BasketControllers) {
            const ObjectData& od = b->BasketObject->correspondingObject->ObjectData;
            const ObjectData& cur = selected->BasketObject->correspondingObject->ObjectData;
            if (od.XSize * od.YSize > cur.XSize * cur.YSize) selected->BasketObject = b->BasketObject;
        }
    }

    /// The screen point over column (x, y) of the open box.
    Vector2 ScreenAt(int x, int y) const {
        const Vector3 s = Camera::main()->WorldToScreenPoint(
            m_grid->transform().TransformPoint(m_grid->Cell(x, y, 0).localGridPosition));
        return {s.x, s.y};
    }

    /// Puts the pointer over column (x, y) of the open box, as a drag would.
    void PointAt(int x, int y) {
        m_app->engine().input().Push({PointerEvent::Drag, 0, ScreenAt(x, y)});
        m_app->engine().input().Dispatch();
    }

    Engine& engine() { return m_app->engine(); }
    BaseBoxGrid& grid() { return *m_grid; }

private:
    std::unique_ptr<GameApp> m_app;
    BaseBoxGrid* m_grid = nullptr;

public:
    LevelChecker::Move last;  ///< the move left to play
};

const Plan& SharedPlan() {
    static const Plan plan = BusiestPlan();
    return plan;
}

// Heap allocations per call of `attempt`, counted over runs of their own (the benchmark loop's
// bookkeeping is not counted); `between` runs uncounted after each call.
template <class F, class G>
void ReportAllocations(benchmark::State& state, F attempt, G between, const char* name = "allocs/attempt") {
    if (!AllocCounter::Supported()) return;
    constexpr int kRuns = 200;
    long allocs = 0;
    for (int i = 0; i < kRuns; ++i) {
        AllocCounter::Start();
        benchmark::DoNotOptimize(attempt());
        allocs += AllocCounter::Stop();
        between();
    }
    state.counters[name] = static_cast<double>(allocs) / kRuns;
}

// A drag over the open box of the busiest level, nearly full: ray, floor plane, column, the refused
// search. Without `ghost`: over a column full to the top (nothing fits, nothing to show). With
// `ghost`: the biggest good of the level over the last free spot, long after the last placement, so
// that its ghost is shown at every attempt; a frame runs (untimed) after each, as between two drag
// events, so that the ghost's pending hide is rescheduled the way a player's drag reschedules it.
// The attempt is timed by the clock around it alone: pausing the benchmark's timer for the frame
// would cost more than the attempt.
void DropOnBusyBox(benchmark::State& state, bool ghost) {
    LogCapture quiet;
    BusyGame game;
    int x = 0, y = 0;
    if (!game.Start(SharedPlan()) || !game.FullColumn(x, y)) {
        state.SkipWithError("the busiest level could not be brought to its busy state");
        return;
    }
    BaseBoxGrid& grid = game.grid();
    grid.OnTouchDown();  // a new touch: the columns of the last placement are free to change again
    if (ghost) {
        game.SelectBiggestGood();
        game.PointAt(game.last.x, game.last.y);
        grid.m_lastSpawnObjTime = -1000.0f;
    } else {
        game.PointAt(x, y);
    }
    auto attempt = [&grid] { return grid.PlaceObject(false); };
    auto frame = [&] {
        if (ghost) game.engine().Step();
    };
    if (attempt() || grid.m_hasWrongPos != ghost) {
        state.SkipWithError("the attempt does not take the path under test");
        return;
    }
    ReportAllocations(state, attempt, frame);
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(attempt());
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        frame();
    }
}

void BM_DropOnBusyBox(benchmark::State& state) { DropOnBusyBox(state, false); }
BENCHMARK(BM_DropOnBusyBox)->UseManualTime();

void BM_DropOnBusyBoxWithGhost(benchmark::State& state) { DropOnBusyBox(state, true); }
BENCHMARK(BM_DropOnBusyBoxWithGhost)->UseManualTime();

// The ray of a touch on the open box of the busiest level, through everything the level has in the
// world: the box grid's cells, the fridge, the baskets and their goods.
void BM_TouchRayOnBusyLevel(benchmark::State& state) {
    LogCapture quiet;
    BusyGame game;
    if (!game.Start(SharedPlan())) {
        state.SkipWithError("the busiest level could not be brought to its busy state");
        return;
    }
    const Ray ray = Camera::main()->ScreenPointToRay(game.ScreenAt(game.last.x, game.last.y));
    RaycastHit hits[16];
    int n = 0;
    for (auto _ : state) {
        n = Physics::RaycastNonAlloc(ray, hits, 16);
        benchmark::DoNotOptimize(hits);
    }
    if (n == 0) state.SkipWithError("the touch ray hit nothing");
    state.counters["hits"] = n;
}
BENCHMARK(BM_TouchRayOnBusyLevel);

// One headless frame of the busiest level in the game scene: baskets, goods, the open box, the HUD.
void BM_BusiestLevelFrame(benchmark::State& state) {
    LogCapture quiet;
    BusyGame game;
    if (!game.Start(SharedPlan())) {
        state.SkipWithError("the busiest level could not be brought to its busy state");
        return;
    }
    for (auto _ : state) game.engine().Step();
    state.counters["level"] = SharedPlan().level;
    // Long after the build (the timed frames came first): the steady frame's own allocations.
    ReportAllocations(
        state, [&] { return (game.engine().Step(), 0); }, [] {}, "allocs/frame");
}
BENCHMARK(BM_BusiestLevelFrame)->Unit(benchmark::kMicrosecond);

// The headless frames right after the busiest level is built anew, while its goods fall into their
// baskets and settle: the build itself is not timed, the next kSettleFrames frames are. "frame" is
// the time of one of them.
void BM_BusiestLevelSettlingFrame(benchmark::State& state) {
    constexpr int kSettleFrames = 30;  // half a second: the goods fall for 0.3 s, then freeze
    LogCapture quiet;
    BusyGame game;
    if (!game.Start(SharedPlan())) {
        state.SkipWithError("the busiest level could not be brought to its busy state");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        GamePlay::Instance->Play(SharedPlan().level);
        state.ResumeTiming();
        for (int i = 0; i < kSettleFrames; ++i) game.engine().Step();
    }
    state.counters["frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * kSettleFrames,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BusiestLevelSettlingFrame)->Unit(benchmark::kMillisecond);

// LevelManager::LoadLevel of the busiest level: tearing the previous build down, creating boxes,
// baskets and goods, and the basket row's ghosts.
void BM_BuildBusiestLevel(benchmark::State& state) {
    Engine engine;
    LogCapture quiet;
    auto assets = LoadShipped(state);
    if (!assets) return;
    GameObject* stage = GameObject::Create("Stage");
    stage->SetActive(false);
    stage->CreateChild("GamePlay")->AddComponent<GamePlay>()->GameConfig = assets->config;
    stage->CreateChild("BasketManager")->AddComponent<BasketManager>();
    auto* lm = stage->CreateChild("LevelManager")->AddComponent<LevelManager>();
    lm->SetEnabled(false);  // its start would build a level through the controller
    lm->rewardedAllLeves = assets->levels;
    stage->SetActive(true);
    const int level = WindowBench::BusiestLevel(*assets->levels);
    for (auto _ : state) {
        lm->LoadLevel(level);
        engine.FlushDestroyed();
        // The frames that follow a build in the game drop what the old level left behind.
        state.PauseTiming();
        engine.Step();
        state.ResumeTiming();
    }
    state.counters["goods"] = lm->TotalCount;
}
BENCHMARK(BM_BuildBusiestLevel)->Unit(benchmark::kMicrosecond);

// The game's start without a window: the engine with its physics world, the stores, the shipped
// assets, the scenes, and the first frame. With `onDisk`, the profile, analytics and remote stores
// are new SQLite files in a new data folder, as at a first launch.
void GameStart(benchmark::State& state, bool onDisk) {
    LogCapture quiet;
    namespace fs = std::filesystem;
    const fs::path base = fs::temp_directory_path() / "packwise-bench-start";
    int run = 0;
    std::unique_ptr<GameApp> app;
    for (auto _ : state) {
        // The previous run's shutdown is not timed.
        state.PauseTiming();
        app.reset();
        GameApp::Options options;
        if (onDisk) {
            options.dataDir = base / std::to_string(run++);
            fs::create_directories(options.dataDir);
        }
        state.ResumeTiming();
        options.persistentPrefs = onDisk;
        app = std::make_unique<GameApp>(options);
        if (!app->Start()) {
            state.SkipWithError("the game did not start");
            break;
        }
        app->Frames(1);
    }
    app.reset();
    if (onDisk) {
        std::error_code ec;
        fs::remove_all(base, ec);
    }
}

void BM_GameStart(benchmark::State& state) { GameStart(state, false); }
BENCHMARK(BM_GameStart)->Unit(benchmark::kMillisecond);

void BM_GameFirstStart(benchmark::State& state) { GameStart(state, true); }
BENCHMARK(BM_GameFirstStart)->Unit(benchmark::kMillisecond);

// The engine alone, created and dropped: its physics world's pools are most of it.
void BM_EngineStart(benchmark::State& state) {
    for (auto _ : state) {
        Engine engine;
        benchmark::DoNotOptimize(&engine);
    }
}
BENCHMARK(BM_EngineStart)->Unit(benchmark::kMicrosecond);

// The level checker over the whole shipped list, as `packwise --check-levels` runs it.
void BM_CheckShippedLevels(benchmark::State& state) {
    Engine engine;
    LogCapture quiet;
    auto assets = LoadShipped(state);
    if (!assets) return;
    long taps = 0, unwinnable = 0;
    for (auto _ : state) {
        LevelChecker checker(assets->config);
        taps = unwinnable = 0;
        for (const LevelChecker::LevelReport& r : checker.CheckAll(*assets->levels)) {
            taps += r.attempts;
            unwinnable += r.winnable ? 0 : 1;
        }
    }
    state.counters["levels"] = static_cast<double>(assets->levels->Levels.size());
    state.counters["taps"] = static_cast<double>(taps);
    if (unwinnable) state.SkipWithError("a shipped level is not winnable");
}
BENCHMARK(BM_CheckShippedLevels)->Unit(benchmark::kMillisecond);

}  // namespace
