/*
 * Checks that the shared random functions restart from seed 0 with each new engine, and that
 * reseeding changes the sequence.
 */
#include "platform/math/Random.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"

namespace pw {
namespace {

std::vector<int> Rolls() {
    std::vector<int> out;
    out.reserve(50);
    for (int i = 0; i < 50; ++i) out.push_back(Random::Range(0, 1000));
    return out;
}

TEST(RandomTest, EveryEngineStartsFromTheSameSeed) {
    std::vector<int> first;
    {
        // The scope ends this engine before the next is built, so the second run cannot simply
        // continue the first one's sequence.
        Engine engine;
        first = Rolls();
    }
    Engine engine;
    EXPECT_EQ(Rolls(), first);  // headless runs repeat without seeding
    Random::InitState(0);
    EXPECT_EQ(Rolls(), first);
    Random::InitState(99);
    EXPECT_NE(Rolls(), first);
    const float v = Random::value(), f = Random::Range(2.0f, 3.0f);
    EXPECT_TRUE(v >= 0 && v <= 1);
    EXPECT_TRUE(f >= 2 && f <= 3);
}

}  // namespace
}  // namespace pw
