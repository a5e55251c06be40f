#pragma once
// The current engine's random generator as game code calls it (seeded with 0 at engine creation).
#include <cstdint>

namespace pw {

class Random {
public:
    /// Restarts the engine's sequence for `seed`.
    static void InitState(uint32_t seed);
    /// A seed for code that seeds from the clock: the run's seed when it has one (Engine::SetRunSeed,
    /// `--seed`), so that a seeded run repeats; else the millisecond part of the wall clock.
    static uint32_t ClockSeed();
    /// A float in [min, max], both included.
    static float Range(float min, float max);
    /// An integer in [min, max), max excluded; `min` when max <= min.
    static int Range(int min, int max);
    /// A float in [0, 1], both included.
    static float value();
};

}  // namespace pw
