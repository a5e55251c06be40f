// The safe-area insets: a phone's guess from the screen's shape, or the ones the platform sets.
#include "platform/system/DeviceInfo.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"

namespace pw {
namespace {

TEST(DeviceInfoTest, ScreensTallerThan18By9GetACutoutAndAGestureBar) {
    // The expected insets fit 9% and 4.5% of the width, rounded: 1080 gives 97.2 and 48.6, so 97
    // and 49; 720 gives 64.8 and 32.4, so 65 and 32.
    const struct {
        glm::ivec2 screen;
        SafeInsets insets;
    } cases[] = {
        {{1080, 1920}, {0, 0}},                            // 16:9
        {{1080, 2160}, {0, 0}},                            // exactly 18:9
        {{1080, 2400}, {97, 49}},                          // 20:9
        {{720, 1600}, {65, 32}},  {{2400, 1080}, {0, 0}},  // landscape
        {{0, 0}, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeviceInfo::DefaultSafeInsets(c.screen), c.insets) << c.screen.x << "x" << c.screen.y;
}

// Set insets replace the guess as a whole: the 0 in {130, 0} is kept, not filled in with 49.
// Clearing them with nullopt brings back the guess for the engine's 1080 x 2400 screen.
TEST(DeviceInfoTest, SetInsetsWinUntilCleared) {
    Engine engine;
    engine.input().SetScreenSize({1080, 2400});
    DeviceInfo::SetSafeInsets(SafeInsets{130, 0});
    EXPECT_EQ(DeviceInfo::safeInsets(), (SafeInsets{130, 0}));
    DeviceInfo::SetSafeInsets(std::nullopt);
    EXPECT_EQ(DeviceInfo::safeInsets(), (SafeInsets{97, 49}));
}

}  // namespace
}  // namespace pw
