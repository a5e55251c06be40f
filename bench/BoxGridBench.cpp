// A drop attempt on a busy grid: candidate collection, the layer search with fit tests and
// priorities, alone and as a drag through the pointer. The attempt must allocate nothing (its
// working lists are reused); the counter "allocs/attempt" reports what it did allocate.
#include <benchmark/benchmark.h>

#include "app/AllocCounter.h"
#include "app/TemplateFactory.h"
#include "gameplay/BaseBoxGrid.h"
#include "gameplay/BasketController.h"
#include "gameplay/BasketData.h"
#include "gameplay/BasketManager.h"
#include "gameplay/BasketObject.h"
#include "gameplay/BoxConroller.h"
#include "gameplay/GamePlay.h"
#include "gameplay/LevelData.h"
#include "gameplay/LevelManager.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"

namespace {

using namespace pw;

const BasketObject* MakeGood(Engine& engine, const std::string& name, int x, int y, int z) {
    GoodDef d;
    d.block = {x, y, z, 0};
    auto [placed, waiting] = TemplateFactory::Good(name, d);
    engine.templates().Register(name + "/Placed", std::move(placed));
    return engine.templates().Register(name, std::move(waiting))->GetComponent<BasketObject>();
}

// 6 x 6 x 4 grid whose columns hold staggered pillars, so that a 3 x 3 good is partly blocked on
// every layer: an attempt at column (3, 3) tests all nine candidates on every layer and fails.
BaseBoxGrid* MakeBusyGrid(Engine& engine) {
    BoxDef box;
    box.sizeX = box.sizeY = 6;
    box.sizeZ = 4;
    GameObject* proto = engine.templates().Register("Box", TemplateFactory::Box("Box", box));
    auto* grid = Instantiate(*proto)->GetComponent<BaseBoxGrid>();
    const BasketObject* pillar = MakeGood(engine, "Pillar", 1, 1, 4);
    for (int x = 0; x < 6; x += 2)
        for (int y = (x / 2) % 2; y < 6; y += 2) grid->SpawnObject(x, y, 0, {1, 1, 4, 0}, pillar);
    grid->OnTouchDown();
    return grid;
}

// Runs `attempt` for every iteration and reports the heap allocations per attempt.
template <class F>
void CountAllocations(benchmark::State& state, F attempt) {
    long attempts = 0;
    AllocCounter::Start();
    for (auto _ : state) {
        benchmark::DoNotOptimize(attempt());
        ++attempts;
    }
    state.counters["allocs/attempt"] =
        static_cast<double>(AllocCounter::Stop()) / static_cast<double>(attempts);
}

void BM_BoxGridRefusedDrop(benchmark::State& state) {
    Engine engine;
    LogCapture quiet;
    GameObject::Create("GamePlay")->AddComponent<GamePlay>();
    GameObject::Create("Baskets")->AddComponent<BasketManager>();
    BaseBoxGrid* grid = MakeBusyGrid(engine);
    const BasketObject* crate = MakeGood(engine, "Crate", 3, 3, 1);
    CountAllocations(state, [&] { return grid->PlaceObject(3, 3, crate); });
}
BENCHMARK(BM_BoxGridRefusedDrop);

// The same refused attempt as a drag on the open box: the pointer's ray from the main camera onto
// the floor, the column, the search. The ghost stays held back (the pillars were placed just now),
// so only the grid's own work is counted.
void BM_BoxGridPointerDrop(benchmark::State& state) {
    Engine engine;
    LogCapture quiet;
    GameObject::Create("GamePlay")->AddComponent<GamePlay>();
    auto* levels = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    levels->SetEnabled(false);  // its start would build a level
    auto* row = GameObject::Create("Baskets")->AddComponent<BasketManager>();
    GameObject* cam = GameObject::Create("Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 8, 0});
    cam->transform().SetEulerAngles({90, 0, 0});
    auto* camera = cam->AddComponent<Camera>();

    BaseBoxGrid* grid = MakeBusyGrid(engine);
    levels->ActiveBox = grid->BoxConroller;
    grid->BoxConroller->IsReady = true;
    auto* basket = row->gameObject().CreateChild("Basket")->AddComponent<BasketController>();
    basket->BasketObject = MakeGood(engine, "Crate", 3, 3, 1);
    basket->InLevelCount = 3;
    basket->SpawnOn(BasketData{}, grid);
    levels->BasketControllers.push_back(basket);
    row->Load(LevelData{});  // the ghosts
    row->selectedBasket = basket;

    const Vector3 s =
        camera->WorldToScreenPoint(grid->transform().TransformPoint(grid->Cell(3, 3, 0).localGridPosition));
    engine.input().Push({PointerEvent::Drag, 0, {s.x, s.y}});
    engine.input().Dispatch();
    if (grid->PlaceObject(false) || !grid->m_hasWrongPos) {
        state.SkipWithError("the pointer does not reach the refused search");
        return;
    }
    CountAllocations(state, [&] { return grid->PlaceObject(false); });
}
BENCHMARK(BM_BoxGridPointerDrop);

}  // namespace
