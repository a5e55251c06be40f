/*
 * Checks that a seeded generator repeats its sequence, that integer ranges leave out their maximum
 * and that float ranges stay within both bounds. Every test builds its own generators from a fixed
 * or default seed, so no state is shared and the statistical checks see the same draws on each
 * run.
 */
#include "platform/math/RandomGenerator.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace pw {
namespace {

std::vector<uint32_t> Draw(RandomGenerator& rng, int n) {
    std::vector<uint32_t> out;
    out.reserve(size_t(n));
    for (int i = 0; i < n; ++i) out.push_back(rng.NextUInt());
    return out;
}

TEST(RandomGeneratorTest, SameSeedSameSequence) {
    RandomGenerator a(42), b(42), c(43), unseeded, zero(0);
    const auto first = Draw(a, 100);
    EXPECT_EQ(first, Draw(b, 100));
    EXPECT_NE(first, Draw(c, 100));
    EXPECT_EQ(Draw(unseeded, 100), Draw(zero, 100));  // the default seed is 0

    a.InitState(42);  // restarts the sequence
    EXPECT_EQ(Draw(a, 100), first);
}

TEST(RandomGeneratorTest, IntRangeExcludesMax) {
    RandomGenerator rng(7);
    std::vector<int> counts(10);
    constexpr int kDraws = 100000;
    for (int i = 0; i < kDraws; ++i) {
        const int v = rng.Range(0, 10);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 10);
        ++counts[v];
    }
    // 100000 draws over 10 values average 10000 each, so counts from 9000 to 11000 pass.
    constexpr int kEach = kDraws / 10, kSlack = kDraws / 100;
    for (int count : counts) EXPECT_NEAR(count, kEach, kSlack);  // uniform within 10 %

    for (int i = 0; i < 1000; ++i) {
        const int v = rng.Range(-3, -1);
        ASSERT_TRUE(v == -3 || v == -2) << v;
    }
}

TEST(RandomGeneratorTest, IntRangeEdges) {
    RandomGenerator rng;
    struct Case {
        int min, max, expected;
    };
    // An empty or reversed range yields min: (5, 2) gives 5. A span of one, such as (-1, 0), can
    // also give only min.
    for (const Case& c : {Case{5, 5, 5}, Case{5, 2, 5}, Case{-1, 0, -1}, Case{0, 1, 0}}) {
        EXPECT_EQ(rng.Range(c.min, c.max), c.expected) << c.min << ".." << c.max;
    }
    // The widest span neither overflows nor reaches max.
    constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // This span is 2^32 - 1, too large for an int; seeing both signs shows the offset did not
    // wrap.
    bool sawNegative = false, sawPositive = false;
    for (int i = 0; i < 1000; ++i) {
        const int v = rng.Range(lo, hi);
        ASSERT_NE(v, hi);
        sawNegative |= v < 0;
        sawPositive |= v > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(RandomGeneratorTest, FloatRangeStaysWithinBothBounds) {
    RandomGenerator rng(3);
    struct Case {
        float min, max;
    };
    // Reversed bounds are allowed for floats, so {1, -1} is checked as -1 to 1.
    for (const Case& c : {Case{0.1f, 0.3f}, Case{-5, 5}, Case{2, 2}, Case{1, -1}, Case{1e-7f, 1e7f}}) {
        const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
        // Started at the opposite ends so that the first draw replaces both.
        float seenLo = hi, seenHi = lo;
        for (int i = 0; i < 20000; ++i) {
            const float v = rng.Range(c.min, c.max);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            seenLo = std::min(seenLo, v);
            seenHi = std::max(seenHi, v);
        }
        // For -5 to 5 the lowest draw must be at most -4.9 and the highest at least 4.9.
        EXPECT_LE(seenLo, lo + (hi - lo) * 0.01f);  // spread over the whole range
        EXPECT_GE(seenHi, hi - (hi - lo) * 0.01f);
    }
    for (int i = 0; i < 20000; ++i) {
        const float v = rng.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

}  // namespace
}  // namespace pw
