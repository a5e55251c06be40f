#include "platform/math/ColorDifference.h"

#include <gtest/gtest.h>

namespace pw {
namespace {

// Pairs from Sharma, Wu and Dalal's CIEDE2000 test data, picked to cover the hue-mean wrap, the
// blue rotation term and a grey against a colour.
TEST(ColorDifferenceTest, MatchesThePublishedPairs) {
    const struct {
        glm::vec3 a, b;
        float expected;
    } cases[] = {
        {{50, 2.6772f, -79.7751f}, {50, 0, -82.7485f}, 2.0425f},
        {{50, 0, 0}, {50, -1, 2}, 2.3669f},
        {{50, 2.49f, -0.001f}, {50, -2.49f, 0.0011f}, 7.2195f},
        {{50, 2.5f, 0}, {73, 25, -18}, 27.1492f},
        {{60.2574f, -34.0099f, 36.2677f}, {60.4626f, -34.1751f, 39.4387f}, 1.2644f},
        {{22.7233f, 20.0904f, -46.694f}, {23.0331f, 14.973f, -42.5619f}, 2.0373f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(LabDifference(c.a, c.b), c.expected, 1e-3f);
        EXPECT_NEAR(LabDifference(c.b, c.a), c.expected, 1e-3f);
    }
}

TEST(ColorDifferenceTest, ReadsColoursAsSrgb) {
    const glm::vec3 white = ToLab({1, 1, 1, 1}), red = ToLab({1, 0, 0, 1});
    EXPECT_NEAR(white.x, 100, 0.01f);
    EXPECT_NEAR(white.y, 0, 0.01f);
    EXPECT_NEAR(white.z, 0, 0.01f);
    EXPECT_NEAR(red.x, 53.24f, 0.01f);
    EXPECT_NEAR(red.y, 80.09f, 0.01f);
    EXPECT_NEAR(red.z, 67.20f, 0.01f);
    EXPECT_EQ(ColorDifference({0.3f, 0.6f, 0.2f, 1}, {0.3f, 0.6f, 0.2f, 0.5f}), 0.0f);  // alpha ignored
}

}  // namespace
}  // namespace pw
