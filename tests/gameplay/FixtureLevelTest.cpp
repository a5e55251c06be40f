// The first shipped level, won headless through pointer events alone: from the first tap on the
// fridge door to the raise of the reached level.
#include <gtest/gtest.h>

#include "GameSceneTest.h"
#include "screens/SuccScreen.h"

using namespace pw;
using namespace pw::test;

namespace {

class FixtureLevelTest : public GameSceneTest {};

TEST_F(FixtureLevelTest, LevelOneIsWonByTouchesAlone) {
    Boot();
    Settle();
    LevelManager& lm = *LevelManager::Instance;
    ASSERT_EQ(lm.TotalCount, 5) << "three 1x1x1 apples and two 2x1x1 juices";

    ASSERT_TRUE(player.ReadyToDrop());
    ASSERT_EQ(lm.ActiveBox.get(), player.Box(0));
    for (int x = 0; x < 3; ++x) {
        player.Tap(player.CellPoint(x, 0));
        ASSERT_EQ(lm.CompletedCount, x + 1) << "apple at column " << x;
        ASSERT_EQ(BasketManager::Instance->selectedBasket.get(), player.Basket(0))
            << "a touch on the open box must not reach the basket row behind it";
    }
    EXPECT_EQ(player.Basket(0)->GetActiveObjectCount(), 0);

    player.Tap(player.BasketPoint(1));
    player.Tap(player.CellPoint(0, 1));
    player.Tap(player.CellPoint(0, 2));
    EXPECT_EQ(lm.CompletedCount, 5);
    EXPECT_EQ(gp().GameState, GameState::Result);

    // The win sequence ends by opening the level-complete screen and raising the reached level.
    ASSERT_TRUE(player.Until([] { return Game::User().LevelNum() == 2; }, 600));
    EXPECT_NE(SuccScreen::Instance, nullptr);
}

}  // namespace
