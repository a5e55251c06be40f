/*
 * Converts between points and a centre, radius and angle in degrees, counted from the x axis or,
 * in the start form, from the y axis.
 */
#include "framework/Polar.h"

#include <gtest/gtest.h>

namespace pw {
namespace {

void ExpectNear(Vector2 a, Vector2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

TEST(PolarTest, FromAPointAndBack) {
    const Polar p({1, 1}, Vector2(1, 3));  // straight above the centre
    EXPECT_FLOAT_EQ(p.radius, 2);
    EXPECT_NEAR(p.angle, 90, 1e-4f);
    ExpectNear(p.ToVector2(), {1, 3});
    // Both offsets are negative, so a plain atan(y / x) would land on (1, 1).
    ExpectNear(Polar({0, 0}, Vector2(-1, -1)).ToVector2(), {-1, -1});
}

TEST(PolarTest, StartFormCountsFromTheYAxis) {
    ExpectNear(Polar({0, 0}, 2, 0).ToVector2Start(), {0, 2});
    ExpectNear(Polar({0, 0}, 2, 90).ToVector2Start(), {2, 0});
    ExpectNear(Polar({5, 5}, 2, 90).ToVector2(), {5, 7});
}

}  // namespace
}  // namespace pw
