// The tween slot with many running tweens, and the cost of making and finishing short ones.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/motion/Sequence.h"
#include "platform/motion/Tween.h"
#include "platform/motion/TweenManager.h"

namespace {

void BM_TweenUpdate(benchmark::State& state) {
    pw::Engine engine;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        pw::Transform& t = pw::GameObject::Create("mover")->transform();
        pw::Tween::LocalMove(t, {1, 2, 3}, 1e6f);
        pw::Tween::LocalRotate(t, pw::Euler(0, 90, 0), 1e6f);
    }
    engine.Step();
    for (auto _ : state) engine.tweens().Update();
    state.SetItemsProcessed(state.iterations() * n * 2);
}
BENCHMARK(BM_TweenUpdate)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A basket's select: three tweens made, run and finished; records are reused after the first round.
void BM_TweenChurn(benchmark::State& state) {
    pw::Engine engine;
    pw::Transform& t = pw::GameObject::Create("basket")->transform();
    for (auto _ : state) {
        pw::Tween::Kill(&t);
        pw::Sequence::Create()
            .Append(pw::Tween::LocalMove(t, {1, 0, 0}, 0.02f))
            .Join(pw::Tween::LocalRotate(t, pw::Vector3(0, 0, 15), 0.02f))
            .Join(pw::Tween::Scale(t, 1.2f, 0.02f));
        engine.Step();
        engine.Step();
    }
}
BENCHMARK(BM_TweenChurn)->Unit(benchmark::kMicrosecond);

}  // namespace
