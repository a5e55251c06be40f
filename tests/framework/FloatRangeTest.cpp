// Value ranges: parsing "min-max", the derived values, the Min-only comparer and the integer range.
#include "framework/FloatRange.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

#include "framework/FloatRangeCompare.h"
#include "framework/IntRange.h"
#include "platform/core/Log.h"

namespace pw {
namespace {

TEST(FloatRangeTest, ParseReadsTheFirstTwoPieces) {
    struct Case {
        const char* text;
        float min, max;
    };
    // Pieces after the second are dropped, so "1-2-3" gives 1 and 2.
    for (const Case& c :
         {Case{"1.5-3", 1.5f, 3}, Case{" 2 - 4.25 ", 2, 4.25f}, Case{"1-2-3", 1, 2}, Case{"0-0", 0, 0}}) {
        const auto r = FloatRange::Parse(c.text);
        ASSERT_TRUE(r) << c.text;
        EXPECT_FLOAT_EQ(r->Min, c.min);
        EXPECT_FLOAT_EQ(r->Max, c.max);
    }
}

TEST(FloatRangeTest, ParseRefusesWhatIsNotTwoNumbers) {
    // The minus sign is the separator, so "-1-3" starts with an empty piece and is refused; a
    // negative bound cannot be written in this form.
    for (const char* text : {"-1-3", "5", "a-b", "1-", "", "1.5x-3"}) {
        LogCapture log;
        EXPECT_FALSE(FloatRange::Parse(text)) << text;
        EXPECT_TRUE(log.Contains(std::string("'") + text + "'")) << text;
    }
}

TEST(FloatRangeTest, DerivedValues) {
    const FloatRange r{2, 6};
    EXPECT_FLOAT_EQ(r.Midlle(), 4);
    EXPECT_FLOAT_EQ(r.Distance(), 4);
    // (3 - 2) / (6 - 2) = 0.25, and 8 below gives 6 / 4 = 1.5.
    EXPECT_FLOAT_EQ(r.Percent(3), 0.25f);
    EXPECT_FLOAT_EQ(r.Percent(8), 1.5f);  // not clamped
    // A range of zero width has no distance to divide by; the answer is then 0.
    EXPECT_FLOAT_EQ((FloatRange{3, 3}).Percent(5), 0);
}

TEST(FloatRangeTest, CompareLooksAtMinOnly) {
    const FloatRangeCompare cmp;
    EXPECT_TRUE(cmp.Equals({1, 2}, {1.00005f, 9}));
    EXPECT_FALSE(cmp.Equals({1, 2}, {1.001f, 2}));
    EXPECT_EQ(cmp.GetHashCode({1, 2}), cmp.GetHashCode({1, 5}));
    // The comparer serves as both hash and equality. {1, 2} and {1, 5} share a Min, so the second
    // is dropped and two entries remain.
    std::unordered_set<FloatRange, FloatRangeCompare, FloatRangeCompare> set{{1, 2}, {1, 5}, {2, 2}};
    EXPECT_EQ(set.size(), 2u);
}

TEST(IntRangeTest, InIncludesBothBounds) {
    const IntRange r{-2, 3};
    EXPECT_TRUE(r.In(-2));
    EXPECT_TRUE(r.In(3));
    EXPECT_FALSE(r.In(4));
    EXPECT_FALSE(r.In(-3));
}

}  // namespace
}  // namespace pw
