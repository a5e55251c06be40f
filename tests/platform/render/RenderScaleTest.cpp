/*
 * Feeds made-up frame times to RenderScale and checks the resolution scale that results, with no
 * window opened and nothing drawn. The table test replays stretches of frames and looks only at
 * the final scale. The other tests cover the average right after a step, the thresholds derived
 * from a refresh rate, and the change from a pinned scale to automatic stepping.
 */
#include "platform/render/RenderScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace pw {
namespace {

// A stretch of frames at one render time.
struct Frames {
    double ms;
    int count;
};

struct Case {
    const char* what;
    std::vector<Frames> frames;
    // Scale after the last stretch; steps on the way there are not checked.
    float want;
    float pin = 0;  // 0: automatic
};

// Default tuning: down 0.1 after 6 frames averaging over 13 ms or more than 3 frames over 13 ms in
// about a second, up 0.05 after 60 under 8 ms with none over 13 ms.
TEST(RenderScaleTest, StepsByTheMeasuredTimesWithinItsRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Climbs come from counting frames: after {20, 6} the scale is 0.9, and 100 fast frames hold
    // one full run of 60, giving 0.95. From the floor, 200 hold three, so 0.5 + 3 * 0.05 = 0.65.
    // In the restart row neither run of 59 reaches 60, though together they would.
    const std::vector<Case> cases = {
        {"inside the band it holds full scale", {{12, 300}}, 1.0f},
        {"well under at full scale there is nowhere to climb", {{2, 300}}, 1.0f},
        {"three slow frames are not yet a trend", {{20, 3}}, 1.0f},
        {"the fourth steps down, before the average's six", {{20, 4}}, 0.9f},
        {"six frames over step down once", {{20, 6}}, 0.9f},
        {"a single long frame is smoothed away", {{10, 50}, {40, 1}, {10, 50}}, 1.0f},
        {"a long overload stops at the floor", {{40, 400}}, 0.5f},
        {"between the thresholds after a step it stays put", {{20, 4}, {10, 600}}, 0.9f},
        {"well under again it climbs back, slower than it fell", {{20, 6}, {2, 100}}, 0.95f},
        {"and reaches full scale again", {{20, 6}, {2, 200}}, 1.0f},
        {"from the floor a light load climbs a step a second", {{40, 400}, {2, 200}}, 0.65f},
        {"two slow frames every half second step down though the average stays under",
         {{10, 30}, {25, 2}, {10, 30}, {25, 2}},
         0.9f},
        {"one slow frame every second does not", {{10, 59}, {25, 1}, {10, 59}, {25, 1}, {10, 59}}, 1.0f},
        {"a slow frame restarts the climb", {{20, 6}, {2, 59}, {20, 1}, {2, 59}}, 0.9f},
        {"times that are not times are ignored", {{nan, 50}, {-5, 50}, {12, 10}}, 1.0f},
        {"a pin holds whatever the times", {{40, 400}}, 0.75f, 0.75f},
        {"a pin below the floor is held at the floor", {{2, 400}}, 0.5f, 0.2f},
        {"a pin above full scale is held at full scale", {{40, 10}}, 1.0f, 3.0f},
    };
    for (const Case& c : cases) {
        // A fresh object per row, so no average or frame count carries over.
        RenderScale scale;
        if (c.pin > 0) scale.Pin(c.pin);
        for (const Frames& f : c.frames)
            for (int i = 0; i < f.count; ++i) scale.Update(f.ms);
        EXPECT_FLOAT_EQ(scale.Scale(), c.want) << c.what;
    }
}

TEST(RenderScaleTest, AStepRescalesTheAverageByThePixelCount) {
    RenderScale scale;
    // Stops on the very frame that triggers the step, so no later time has moved the average yet.
    for (int i = 0; i < 4; ++i) scale.Update(20);
    ASSERT_FLOAT_EQ(scale.Scale(), 0.9f);
    // 0.9 * 0.9 of the pixels: the guess for the new cost until frames show it.
    EXPECT_NEAR(scale.AverageMs(), 20 * 0.81, 1e-6);
}

TEST(RenderScaleTest, TheBudgetFollowsTheRefreshRate) {
    struct Rate {
        double hz;
        float overMs, underMs;
        int downFrames, upFrames;
    };
    // Milliseconds scale with the frame's length and counts against it, so reaction time stays the
    // same: 6 frames at 60 Hz, 12 at 120 and 3 at 30 all last 0.1 s.
    const Rate rates[] = {
        {60, 13, 8, 6, 60},
        {120, 6.5f, 4, 12, 120},
        {30, 26, 16, 3, 30},
        {0, 13, 8, 6, 60},  // the system did not say: 60 Hz
        {std::numeric_limits<double>::quiet_NaN(), 13, 8, 6, 60},
    };
    for (const Rate& r : rates) {
        SCOPED_TRACE(r.hz);
        const RenderScale::Tuning t = RenderScale::ForRefreshRate(r.hz);
        EXPECT_FLOAT_EQ(t.overMs, r.overMs);
        EXPECT_FLOAT_EQ(t.underMs, r.underMs);
        EXPECT_EQ(t.downFrames, r.downFrames);
        EXPECT_EQ(t.upFrames, r.upFrames);
    }
    // A frame of 10 ms is inside a 60 Hz budget and over a 120 Hz one.
    RenderScale at60(RenderScale::ForRefreshRate(60)), at120(RenderScale::ForRefreshRate(120));
    // 10 ms lies between 8 and 13, but above 6.5; 30 frames are well past the 12 needed to step
    // down at 120 Hz.
    for (int i = 0; i < 30; ++i) {
        at60.Update(10);
        at120.Update(10);
    }
    EXPECT_FLOAT_EQ(at60.Scale(), 1.0f);
    EXPECT_LT(at120.Scale(), 1.0f);
}

TEST(RenderScaleTest, UnpinnedItMovesOnFromThePinnedScale) {
    RenderScale scale;
    scale.Pin(0.7f);
    for (int i = 0; i < 100; ++i) scale.Update(2);
    EXPECT_FLOAT_EQ(scale.Scale(), 0.7f);
    scale.Unpin();
    // 60 fast frames earn one step, counted from the pinned 0.7 and not from full scale.
    for (int i = 0; i < 60; ++i) scale.Update(2);
    EXPECT_FLOAT_EQ(scale.Scale(), 0.75f);
}

}  // namespace
}  // namespace pw
