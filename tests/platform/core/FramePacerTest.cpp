/*
 * Checks how long a frame should still be held back, given how long it took and the display's
 * rate. The pacer turns the rate into a period and waits out the rest only when the frame used
 * clearly less than half of it.
 */
#include "platform/core/FramePacer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pw {
namespace {

TEST(FramePacerTest, WaitsOutThePeriodOnlyAfterAFrameThatPlainlyDidNotWait) {
    using D = FramePacer::Duration;
    struct Case {
        const char* what;
        double hz;
        double frameMs;
        double waitMs;
    };
    // At 60 Hz half the period is about 8.33 ms, so 8.4 ms waits for nothing.
    const Case cases[] = {
        {"a frame the swap did not hold back", 60, 1.5, 1000.0 / 60 - 1.5},
        {"a frame of no time at all", 60, 0, 1000.0 / 60},
        {"a frame held to the display by vsync", 60, 16.4, 0},
        {"a frame just past half the period", 60, 8.4, 0},
        {"a slow frame", 60, 40, 0},
        {"a 120 Hz display", 120, 1, 1000.0 / 120 - 1},
        {"a display that does not say: 60 Hz", 0, 2, 1000.0 / 60 - 2},
        {"a clock that went back", 60, -3, 1000.0 / 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FramePacer pacer(c.hz);
        EXPECT_NEAR(pacer.WaitAfter(D(c.frameMs / 1000)).count() * 1000, c.waitMs, 1e-9);
    }
    // NaN falls back to 60 Hz, as 0 does.
    EXPECT_NEAR(FramePacer(std::nan("")).Period().count(), 1.0 / 60, 1e-12);
}

}  // namespace
}  // namespace pw
