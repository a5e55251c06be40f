// The difficulty measure on the cells of shipped levels: the simulated player's 200 plays, the
// search alone, and every figure of one level (what the generator pays for each candidate).
#include <benchmark/benchmark.h>

#include <memory>

#include "app/AssetLoader.h"
#include "app/Difficulty.h"
#include "app/SimPlayer.h"
#include "gameplay/AllLevels.h"
#include "gameplay/PackSearch.h"
#include "platform/core/Engine.h"

namespace {

using namespace pw;

// Level `number` of the shipped list as cells.
PackModel ShippedModel(int number) {
    Engine engine;
    auto r = AssetLoader().LoadGame();
    if (!r) return {};
    const auto* level = dynamic_cast<const LevelData*>(r.value->levels->Levels[size_t(number - 1)].get());
    return level ? PackModel::Of(*level) : PackModel{};
}

void BM_SimPlayer200Plays(benchmark::State& state) {
    const PackModel model = ShippedModel(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(SimPlayer(model, 0.6).Play(200, 1).winRate);
}
BENCHMARK(BM_SimPlayer200Plays)->Arg(1)->Arg(17)->Arg(31)->Arg(33)->Unit(benchmark::kMillisecond);

void BM_PackSearch(benchmark::State& state) {
    const PackModel model = ShippedModel(int(state.range(0)));
    for (auto _ : state) {
        PackState s(model);
        PackSearch search(model);
        std::vector<PackMove> moves;
        benchmark::DoNotOptimize(search.Solve(s, moves));
    }
}
BENCHMARK(BM_PackSearch)->Arg(17)->Arg(31)->Arg(33)->Unit(benchmark::kMillisecond);

void BM_MeasureDifficulty(benchmark::State& state) {
    const PackModel model = ShippedModel(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(MeasureDifficulty(model, DifficultyOptions{}).score);
}
BENCHMARK(BM_MeasureDifficulty)->Arg(17)->Arg(31)->Arg(33)->Unit(benchmark::kMillisecond);

}  // namespace
