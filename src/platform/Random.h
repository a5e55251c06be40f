#pragma once
// The current engine's random generator as game code calls it (seeded with 0 at engine creation).
#include <cstdint>

namespace pw {

class Random {
public:
    /// Restarts the engine's sequence for `seed`.
    static void InitState(uint32_t seed);
    /// A float in [min, max], both included.
    static float Range(float min, float max);
    /// An integer in [min, max), max excluded; `min` when max <= min.
    static int Range(int min, int max);
    /// A float in [0, 1], both included.
    static float value();
};

}  // namespace pw
