#pragma once
// The engine's random generator: xoshiro128** (small state, fast, good statistics), seeded through
// splitmix32 so that every 32-bit seed, 0 included, gives a well-mixed state. The same seed always
// gives the same sequence, which keeps headless runs repeatable.
#include <array>
#include <cstdint>

namespace pw {

class RandomGenerator {
public:
    /// Seeded with 0, so a run that never seeds is still repeatable.
    RandomGenerator() { InitState(0); }
    explicit RandomGenerator(uint32_t seed) { InitState(seed); }

    /// Restarts the sequence for `seed`.
    void InitState(uint32_t seed);
    /// A float in [min, max], both bounds included (the bounds may come in either order).
    float Range(float min, float max);
    /// An integer in [min, max), max excluded; `min` when max <= min. Uniform, without modulo bias.
    int Range(int min, int max);
    /// A float in [0, 1], both bounds included.
    float value();
    /// The next raw 32 random bits.
    uint32_t NextUInt();

private:
    std::array<uint32_t, 4> m_s{};
};

}  // namespace pw
