#include "platform/math/RandomGenerator.h"

#include <algorithm>

namespace pw {

namespace {

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint32_t SplitMix32(uint32_t& state) {
    uint32_t z = (state += 0x9e3779b9u);
    z = (z ^ (z >> 16)) * 0x85ebca6bu;
    z = (z ^ (z >> 13)) * 0xc2b2ae35u;
    return z ^ (z >> 16);
}

}  // namespace

void RandomGenerator::InitState(uint32_t seed) {
    for (uint32_t& word : m_s) word = SplitMix32(seed);
    // xoshiro must never hold an all-zero state (splitmix32 cannot produce four zeros, but be sure).
    if (m_s == std::array<uint32_t, 4>{}) m_s[0] = 1;
}

uint32_t RandomGenerator::NextUInt() {
    const uint32_t result = Rotl(m_s[1] * 5, 7) * 9;
    const uint32_t t = m_s[1] << 9;
    m_s[2] ^= m_s[0];
    m_s[3] ^= m_s[1];
    m_s[1] ^= m_s[2];
    m_s[0] ^= m_s[3];
    m_s[2] ^= t;
    m_s[3] = Rotl(m_s[3], 11);
    return result;
}

float RandomGenerator::value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes both 0 and 1 reachable.
    constexpr float kMax = static_cast<float>((1u << 24) - 1);
    return static_cast<float>(NextUInt() >> 8) / kMax;
}

float RandomGenerator::Range(float min, float max) {
    const float r = min + (max - min) * value();
    // Rounding in the lerp can step just past a bound; the bounds are promised, so clamp.
    return std::clamp(r, std::min(min, max), std::max(min, max));
}

int RandomGenerator::Range(int min, int max) {
    if (max <= min) return min;
    // Lemire's multiply-and-reject: uniform over the span, one multiplication in the common case.
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    uint64_t m = static_cast<uint64_t>(NextUInt()) * span;
    if (static_cast<uint32_t>(m) < span) {
        const uint32_t threshold = (0u - span) % span;
        while (static_cast<uint32_t>(m) < threshold) m = static_cast<uint64_t>(NextUInt()) * span;
    }
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(m >> 32));
}

}  // namespace pw
