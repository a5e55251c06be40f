// One frame of the runtime with many live objects, each with a per-frame behaviour.
#include <benchmark/benchmark.h>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace {

// Fills a fresh engine with objects whose Update writes a new local rotation, then times whole
// engine steps over them.
class Spinner : public pw::BehaviourOf<Spinner> {
public:
    void Update() override {
        angle += 1.0f;
        transform().SetLocalRotation(pw::Euler(0, angle, 0));
    }
    float angle = 0;
};

void BM_FrameStep(benchmark::State& state) {
    pw::Engine engine;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) pw::GameObject::Create("spinner")->AddComponent<Spinner>();
    // One step runs untimed, so first-frame work stays out of the measurement.
    engine.Step();
    for (auto _ : state) engine.Step();
    // Counts objects, not frames: 10 iterations over 2000 spinners report 20000 items.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameStep)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
