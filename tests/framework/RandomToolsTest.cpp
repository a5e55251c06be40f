// The shared random source: uniform picks, weighted picks, partial shuffles and full shuffles.
#include "framework/RandomTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace pw {
namespace {

class RandomToolsTest : public ::testing::Test {
protected:
    // The engine member is built before SetUp runs, so the seed reaches this engine's generator
    // and a test draws the same numbers on every run.
    void SetUp() override { RandomTools::Rand().InitState(1234); }
    Engine engine;  // the generator is this engine's
};

TEST_F(RandomToolsTest, TheGeneratorIsSharedAndMadeOnce) {
    EXPECT_EQ(&RandomTools::Rand(), &RandomTools::Rand());
}

TEST_F(RandomToolsTest, EachEngineHasItsOwnGenerator) {
    // A separate generator with the same seed predicts the first draw, which also ties
    // PickRandomIndex(n) to Range(0, n).
    const int expected = RandomGenerator(1234).Range(0, 1'000'000);
    {
        const Engine other;  // current while it lives: its draws are its own
        RandomTools::Rand().InitState(1234);
        // If the generator were shared, these ten draws would move the outer sequence on and the
        // last check would meet a later number.
        for (int i = 0; i < 10; ++i) RandomTools::PickRandomIndex(1'000'000);
    }
    EXPECT_EQ(RandomTools::PickRandomIndex(1'000'000), expected);
}

TEST_F(RandomToolsTest, PickRandomOneOfOneIsThatOne) {
    const std::vector<std::string> list{"flag_cn"};
    const std::array<int, 1> array{7};
    const int raw[] = {9};
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(RandomTools::PickRandomOne(list), "flag_cn");
        EXPECT_EQ(RandomTools::PickRandomOne(array), 7);
        EXPECT_EQ(RandomTools::PickRandomOne(raw), 9);
    }
}

TEST_F(RandomToolsTest, PickRandomOneReachesEveryElementAndRefusesAnEmptyList) {
    const std::vector<int> list{0, 1, 2, 3};
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(RandomTools::PickRandomOne(list));
    EXPECT_EQ(seen.size(), 4u);

    LogCapture log;
    // An empty list has nothing to return, so the int result is 0 and the log carries the
    // complaint.
    EXPECT_EQ(RandomTools::PickRandomOne(std::vector<int>{}), 0);
    EXPECT_TRUE(log.Contains("empty list"));
}

TEST_F(RandomToolsTest, WeightedPickFollowsTheWeights) {
    struct Case {
        std::vector<int> list, weights;
        int only;  // the one possible result
    };
    // In {0, 5, 0} the whole total of 5 belongs to index 1, so even the lowest draw must pass over
    // the zero weight in front.
    for (const Case& c : {Case{{10, 20, 30}, {0, 5, 0}, 20},
                          Case{{10, 20}, {0, 0, 7}, 20},  // index 2 capped to the list's last
                          Case{{10, 20}, {0, 0}, 10},     // nothing to draw: index 0
                          Case{{10, 20}, {}, 10}}) {
        for (int i = 0; i < 30; ++i) EXPECT_EQ(RandomTools::PickRandomOne(c.list, c.weights), c.only);
    }
    // 1 : 3 odds; an off-by-one in the draw range shows as a skew far beyond this tolerance.
    int second = 0;
    // The share's standard deviation is sqrt(0.75 * 0.25 / 8000), about 0.005, so the tolerance of
    // 0.02 spans about four of them.
    const int n = 8000;
    for (int i = 0; i < n; ++i) second += RandomTools::PickRandomOne(std::vector<int>{0, 1}, {1, 3});
    EXPECT_NEAR(second / static_cast<double>(n), 0.75, 0.02);
}

TEST_F(RandomToolsTest, PickRandomGivesDistinctValuesAndOneLessThanAll) {
    struct Case {
        int count, num;
        size_t expected;
    };
    // The size is the smaller of num and count - 1, and 0 for an empty list: 3 of 3 gives 2, 1 of
    // 1 gives none, 2 of 5 gives 2.
    for (const Case& c :
         {Case{3, 5, 2}, Case{3, 3, 2}, Case{5, 2, 2}, Case{5, 0, 0}, Case{1, 1, 0}, Case{0, 3, 0}}) {
        std::vector<int> values(static_cast<size_t>(c.count));
        // Values start at 100 so that a result holding indices instead of elements fails the range
        // check below.
        for (int i = 0; i < c.count; ++i) values[static_cast<size_t>(i)] = 100 + i;
        const std::vector<int> picked = RandomTools::PickRandom(values, c.num);
        EXPECT_EQ(picked.size(), c.expected) << c.count << " " << c.num;
        EXPECT_EQ(std::set<int>(picked.begin(), picked.end()).size(), picked.size());
        for (int v : picked) EXPECT_TRUE(v >= 100 && v < 100 + c.count);
    }
}

TEST_F(RandomToolsTest, ShuffleMakesEveryOrderOfTheSameElements) {
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 300; ++i) {
        std::vector<int> v{1, 2, 3};
        RandomTools::Shuffle(v);
        orders.insert(v);
        // Sorting comes after the insert because it destroys the order being collected; it then
        // shows that no element was lost or doubled.
        std::sort(v.begin(), v.end());
        ASSERT_EQ(v, (std::vector<int>{1, 2, 3}));
    }
    // Three elements have 3! = 6 orders, and 300 shuffles make missing one practically impossible.
    EXPECT_EQ(orders.size(), 6u);
    std::vector<int> empty;
    RandomTools::Shuffle(empty);
    // The upper bound is exclusive: 3 itself must not come up, so the result can index a list of
    // three.
    for (int i = 0; i < 100; ++i) {
        const int index = RandomTools::PickRandomIndex(3);
        EXPECT_TRUE(index >= 0 && index < 3);
    }
}

}  // namespace
}  // namespace pw
