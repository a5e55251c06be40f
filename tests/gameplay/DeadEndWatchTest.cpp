// A dead end: goods are left and none of them fits anywhere in any box.
#include <gtest/gtest.h>

#include "gameplay/DeadEndWatch.h"
#include "gameplay/GridFixture.h"

using namespace pw;
using namespace pw::test;

namespace {

class DeadEndWatchTest : public GridFixture {};

TEST_F(DeadEndWatchTest, StuckOnlyWhenNoGoodLeftFitsInAnyBox) {
    struct Case {
        const char* what;
        bool blockMiddle;  // a single good in the middle column of the 3 x 1 box
        int wide, single;  // goods left in the 2-wide basket and in the single basket
        bool secondBox;    // an empty 2 x 1 box as well
        bool stuck;
    } cases[] = {
        {"an empty box takes the wide good", false, 2, 0, false, false},
        {"the middle blocked: the wide good fits nowhere", true, 2, 0, false, true},
        {"a single good still fits at a side", true, 2, 1, false, false},
        {"another box has room", true, 2, 0, true, false},
        {"nothing left: not stuck but won", true, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        BaseBoxGrid* box = MakeGrid(3, 1, 1);
        const BasketObject* single = MakeGood(1, 1, 1);
        const BasketObject* wide = MakeGood(2, 1, 1);
        MakeBasket(single, c.single);
        MakeBasket(wide, c.wide);
        if (c.blockMiddle) Put(*box, 1, 0, 0, single);
        levels->baseboxGrids = {box};
        if (c.secondBox) levels->baseboxGrids.push_back(MakeGrid(2, 1, 1));
        EXPECT_EQ(DeadEndWatch::IsStuck(*levels), c.stuck) << c.what;
        levels->BasketControllers.clear();
        levels->baseboxGrids.clear();
    }
}

}  // namespace
