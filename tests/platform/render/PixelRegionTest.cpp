/*
 * Adds rectangles to a PixelRegion one by one and compares what it holds with the expected set.
 * The region replaces rectangles that overlap or touch by their bounding box and keeps at most a
 * small number, so its result may cover more pixels than were added.
 */
#include "platform/render/PixelRegion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace pw {
namespace {

PixelRect R(int x0, int y0, int x1, int y1) { return {{x0, y0}, {x1, y1}}; }

TEST(PixelRegionTest, KeepsApartWhatIsApartAndMergesTheRest) {
    struct Case {
        const char* what;
        std::vector<PixelRect> added;
        std::vector<PixelRect> want;
    };
    // The third rectangle of the chain case spans 8..32 and bridges 0..10 and 30..40, so all three
    // become one. In the last case a fifth rectangle exceeds the four kept: joining it to the
    // first makes 10 x 30, 100 pixels more than the two, whereas joining the first with its right
    // neighbour would add 900.
    const Case cases[] = {
        {"nothing", {R(5, 5, 5, 9)}, {}},
        {"two apart stay two", {R(0, 0, 10, 10), R(50, 50, 60, 60)}, {R(0, 0, 10, 10), R(50, 50, 60, 60)}},
        {"overlapping ones merge", {R(0, 0, 10, 10), R(5, 5, 20, 20)}, {R(0, 0, 20, 20)}},
        {"touching ones merge", {R(0, 0, 10, 10), R(10, 0, 20, 10)}, {R(0, 0, 20, 10)}},
        {"a merge that reaches a third takes it too",
         {R(0, 0, 10, 10), R(30, 0, 40, 10), R(8, 0, 32, 4)},
         {R(0, 0, 40, 10)}},
        {"past the limit the least growth merges",
         {R(0, 0, 10, 10), R(100, 0, 110, 10), R(200, 0, 210, 10), R(300, 0, 310, 10), R(0, 20, 10, 30)},
         {R(0, 0, 10, 30), R(100, 0, 110, 10), R(200, 0, 210, 10), R(300, 0, 310, 10)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PixelRegion region;
        for (const PixelRect& r : c.added) region.Add(r);
        const std::vector<PixelRect> got(region.Rects().begin(), region.Rects().end());
        std::vector<PixelRect> sortedGot = got, sortedWant = c.want;
        // Ties on x are broken by y, which makes the order complete for rectangles with different
        // lower corners.
        auto byCorner = [](const PixelRect& a, const PixelRect& b) {
            return a.lo.x != b.lo.x ? a.lo.x < b.lo.x : a.lo.y < b.lo.y;
        };
        std::sort(sortedGot.begin(), sortedGot.end(), byCorner);
        std::sort(sortedWant.begin(), sortedWant.end(), byCorner);
        EXPECT_EQ(sortedGot, sortedWant);
        // Adding up the expected areas is valid because those rectangles do not overlap, so no
        // pixel is counted twice.
        long long area = 0;
        for (const PixelRect& r : c.want) area += r.Area();
        EXPECT_EQ(region.Area(), area);
    }
}

}  // namespace
}  // namespace pw
