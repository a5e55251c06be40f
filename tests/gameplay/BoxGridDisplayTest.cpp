// The column lines of a box built from the real template: where they lie on the floor, and that
// they show only while the box is open and ready.
#include "gameplay/BoxGridDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gameplay/GridFixture.h"
#include "platform/render/LineRenderer.h"

namespace pw::test {
namespace {

class BoxGridDisplayTest : public GridFixture {
protected:
    static const BoxGridDisplay& Display(const BaseBoxGrid& grid) {
        const auto* d = grid.GetComponent<BoxGridDisplay>();
        EXPECT_NE(d, nullptr) << "box template without a BoxGridDisplay";
        return *d;
    }
};

TEST_F(BoxGridDisplayTest, LinesRunBetweenColumnsOnTheFloor) {
    struct Case {
        int sizeX, sizeY;
        float pitch, sideOffset;
        std::vector<float> xs, zs;  // expected line positions across x and across z
    };
    const Case cases[] = {
        {3, 3, 0.33f, 0, {-0.165f, 0.165f}, {-0.165f, 0.165f}},
        {4, 2, 0.5f, 0.1f, {-0.4f, 0.1f, 0.6f}, {0}},
        {1, 1, 0.5f, 0, {}, {}},  // a single column has nothing to separate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sizeX << "x" << c.sizeY);
        BaseBoxGrid* grid = MakeGrid(c.sizeX, c.sizeY, 2, c.pitch, 0.5f, c.sideOffset);
        const LineRenderer* lines = Display(*grid).lines();
        ASSERT_NE(lines, nullptr);
        EXPECT_FALSE(lines->useWorldSpace);
        ASSERT_EQ(lines->segmentCount(), (c.sizeX - 1) + (c.sizeY - 1));

        const float x0 = c.sideOffset - c.pitch * c.sizeX / 2, x1 = x0 + c.pitch * c.sizeX;
        const float z0 = -c.pitch * c.sizeY / 2, z1 = -z0;
        std::vector<float> xs, zs;
        for (int s = 0; s < lines->segmentCount(); ++s) {
            const size_t at = 2 * static_cast<size_t>(s);
            const Vector3 a = lines->points[at], b = lines->points[at + 1];
            EXPECT_FLOAT_EQ(a.y, 0);
            EXPECT_FLOAT_EQ(b.y, 0);
            if (a.x == b.x) {  // across the rows: the box's whole depth
                xs.push_back(a.x);
                EXPECT_NEAR(std::min(a.z, b.z), z0, 1e-5);
                EXPECT_NEAR(std::max(a.z, b.z), z1, 1e-5);
            } else {  // along the rows: the whole width
                EXPECT_FLOAT_EQ(a.z, b.z);
                zs.push_back(a.z);
                EXPECT_NEAR(std::min(a.x, b.x), x0, 1e-5);
                EXPECT_NEAR(std::max(a.x, b.x), x1, 1e-5);
            }
        }
        ASSERT_EQ(xs.size(), c.xs.size());
        ASSERT_EQ(zs.size(), c.zs.size());
        for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.xs[i], 1e-5);
        for (size_t i = 0; i < zs.size(); ++i) EXPECT_NEAR(zs[i], c.zs[i], 1e-5);
    }
}

TEST_F(BoxGridDisplayTest, ShownOnlyWhileTheBoxIsOpenAndReady) {
    BaseBoxGrid* grid = MakeGrid(3, 3, 2, 0.33f);  // opened and ready by the fixture
    BoxConroller& box = *grid->BoxConroller;
    const BoxGridDisplay& display = Display(*grid);
    engine.Step();
    EXPECT_TRUE(display.shown());
    EXPECT_EQ(display.lines()->segmentCount(), 4);

    box.InActive();  // closing: hidden from the first frame of the flight back
    engine.Step();
    EXPECT_FALSE(display.shown());

    box.IsBoxActive = true;  // opening, not yet ready: the grid takes no drops yet
    box.IsReady = false;
    engine.Step();
    EXPECT_FALSE(display.shown());
    box.OnActiveComplete();
    engine.Step();
    EXPECT_TRUE(display.shown());

    grid->gameObject().SetActive(false);
    EXPECT_FALSE(display.shown());
}

TEST_F(BoxGridDisplayTest, ACopiedBoxDrawsItsOwnLines) {
    BaseBoxGrid* grid = MakeGrid(3, 3, 2, 0.33f);
    engine.Step();
    GameObject* copy = Instantiate(grid->gameObject());
    const BoxGridDisplay& display = *copy->GetComponent<BoxGridDisplay>();
    EXPECT_EQ(&display.lines()->gameObject(), copy);
    std::vector<LineRenderer*> renderers;
    copy->GetComponents(renderers);
    EXPECT_EQ(renderers.size(), 1u);  // the copied one is reused, not doubled
}

}  // namespace
}  // namespace pw::test
