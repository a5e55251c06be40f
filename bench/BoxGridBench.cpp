// A drop attempt on a busy grid: candidate collection, the layer search with fit tests and
// priorities. The attempt must allocate nothing (its working lists are reused); the counter
// "allocs/attempt" reports what it did allocate.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "app/TemplateFactory.h"
#include "gameplay/BaseBoxGrid.h"
#include "gameplay/BasketManager.h"
#include "gameplay/BasketObject.h"
#include "gameplay/GamePlay.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Templates.h"

namespace {
// Counts heap allocations of this benchmark binary while `g_counting` is set. Only the plain
// operator new is replaced: it takes its memory from malloc, as the library's own does, so the
// library's operator delete (free) still matches it.
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocs{0};
}  // namespace

#ifndef __SANITIZE_ADDRESS__  // the sanitizer pairs its own new and delete
void* operator new(std::size_t n) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
#endif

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
// every layer: the attempt tests all nine candidates on every layer and fails.
void BM_BoxGridRefusedDrop(benchmark::State& state) {
    Engine engine;
    LogCapture quiet;
    GameObject::Create("GamePlay")->AddComponent<GamePlay>();
    GameObject::Create("Baskets")->AddComponent<BasketManager>();
    BoxDef box;
    box.sizeX = box.sizeY = 6;
    box.sizeZ = 4;
    GameObject* proto = engine.templates().Register("Box", TemplateFactory::Box("Box", box));
    auto* grid = Instantiate(*proto)->GetComponent<BaseBoxGrid>();
    const BasketObject* pillar = MakeGood(engine, "Pillar", 1, 1, 4);
    for (int x = 0; x < 6; x += 2)
        for (int y = (x / 2) % 2; y < 6; y += 2) grid->SpawnObject(x, y, 0, {1, 1, 4, 0}, pillar);
    grid->OnTouchDown();
    const BasketObject* crate = MakeGood(engine, "Crate", 3, 3, 1);

    long attempts = 0;
    g_allocs = 0;
    g_counting = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(grid->PlaceObject(3, 3, crate));
        ++attempts;
    }
    g_counting = false;
    state.counters["allocs/attempt"] = static_cast<double>(g_allocs.load()) / static_cast<double>(attempts);
}
BENCHMARK(BM_BoxGridRefusedDrop);

}  // namespace
