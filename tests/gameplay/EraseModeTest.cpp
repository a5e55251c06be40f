// How erase mode ends: a tap on any basket leaves it (the basket kept while erasing rises back,
// still selected, so the next touch on the box drops its good), and the level-1 lesson's erase step
// ends by leaving it.
#include <gtest/gtest.h>

#include "GameSceneTest.h"
#include "gameplay/BaseBoxGrid.h"
#include "gameplay/BasketManager.h"
#include "gameplay/LevelManager.h"
#include "screens/GameScreen.h"
#include "screens/UIManager.h"

using namespace pw;
using namespace pw::test;

namespace {

class EraseModeTest : public GameSceneTest {
protected:
    // Door, box 0, basket 0 and one good placed.
    void PlaceOne(int level) {
        Boot(level);
        Settle();
        ASSERT_TRUE(player.ReadyToDrop());
        player.Tap(player.CellPoint(0, 0));
        player.Seconds(0.6f);
        ASSERT_EQ(lm().CompletedCount, 1);
    }
    void ClickUndo() {
        UIManager::Instance->GameScreen->OnClickUndo();
        player.Seconds(0.4f);
        ASSERT_TRUE(lm().IsEraseMode);
    }
    LevelManager& lm() { return *LevelManager::Instance; }
};

TEST_F(EraseModeTest, TappingTheKeptBasketLeavesEraseModeAndKeepsItSelected) {
    PlaceOne(3);
    BasketController* kept = BasketManager::Instance->selectedBasket.get();
    ASSERT_NE(kept, nullptr);
    ClickUndo();
    player.Tap(player.BasketPoint(0));
    player.Seconds(0.6f);
    EXPECT_FALSE(lm().IsEraseMode);
    EXPECT_EQ(BasketManager::Instance->selectedBasket.get(), kept);
    player.Tap(player.CellPoint(1, 0));
    player.Seconds(0.6f);
    EXPECT_EQ(lm().CompletedCount, 2) << "the touch on the box did not drop the kept basket's good";
}

TEST_F(EraseModeTest, TappingAnotherBasketLeavesEraseModeAndSelectsIt) {
    PlaceOne(3);
    ClickUndo();
    player.Tap(player.BasketPoint(1));
    player.Seconds(0.6f);
    EXPECT_FALSE(lm().IsEraseMode);
    EXPECT_EQ(BasketManager::Instance->selectedBasket.get(),
              BasketManager::Instance->BasketControllers[1].get());
}

TEST_F(EraseModeTest, TheLessonsEraseStepEndsByLeavingEraseMode) {
    PlaceOne(1);
    ClickUndo();
    const auto& placed = lm().baseboxGrids[0]->PlacedBasketObjects;
    ASSERT_FALSE(placed.empty());
    player.Tap(player.CellPoint(0, 0));
    player.Seconds(0.6f);
    ASSERT_EQ(lm().CompletedCount, 0) << "the lesson's erase did not take the good back";
    EXPECT_FALSE(lm().IsEraseMode) << "the lesson ended in erase mode";
}

}  // namespace
