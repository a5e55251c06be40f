// The shipped first level played to the win through the HUD, headless: touches on the scene go
// through the UI event system and the touch surface, the HUD's buttons are pressed through the UI
// hit test, and the level-complete screen's continue button builds level 2.
#include <gtest/gtest.h>

#include "gameplay/GameSceneTest.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/GameScreen.h"
#include "screens/MainScreen.h"
#include "screens/SuccScreen.h"
#include "screens/TouchPad.h"
#include "screens/UIManager.h"

using namespace pw;
using namespace pw::test;

namespace {

class PlayThroughTest : public GameSceneTest {
protected:
    void Click(const Button* b) {
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->gameObject().activeInHierarchy()) << b->gameObject().name() << " is hidden";
        player.Tap(b->GetComponent<RectTransform>()->ScreenRect().center());
    }
    static bool Shown(const Component* c) { return c->gameObject().activeInHierarchy(); }
    static bool Shown(const GameObject* go) { return go->activeInHierarchy(); }
};

TEST_F(PlayThroughTest, LevelOneIsWonThroughTheHudAndContinuesToLevelTwo) {
    Boot();
    Settle();
    UIManager* ui = UIManager::Instance;
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(ui->MainScreen) << "the game scene builds its screens with ScreenTemplates::BuildRegistry";
    GameScreen* hud = ui->GameScreen.get();
    LevelManager& lm = *LevelManager::Instance;
    ASSERT_EQ(lm.TotalCount, 5);
    EXPECT_FALSE(ui->LoadingScreen->activeSelf());
    EXPECT_EQ(hud->LevelText->text(), "LEVEL 1");
    EXPECT_TRUE(Shown(hud->IdleScreen.get()));
    EXPECT_FALSE(Shown(hud->BtnUndo.get()));

    // The first tap opens the door through the touch surface and wakes the HUD.
    player.Tap(player.DoorPoint());
    EXPECT_TRUE(lm.fridgeController->isDoorOpened);
    EXPECT_FALSE(Shown(hud->IdleScreen.get()));
    EXPECT_TRUE(Shown(hud->ProgressObj.get()));
    EXPECT_TRUE(Shown(hud->BtnReset.get()));
    player.Seconds(0.6f);
    player.Tap(player.BoxPoint(0));
    player.Seconds(0.6f);
    ASSERT_TRUE(lm.ActiveBox && lm.ActiveBox->IsReady);

    player.Tap(player.BasketPoint(0));
    player.Tap(player.CellPoint(0, 0));
    ASSERT_EQ(lm.CompletedCount, 1);
    EXPECT_TRUE(Shown(hud->BtnUndo.get()));
    EXPECT_TRUE(Shown(hud->BtnOk.get()));

    // Erase mode from the undo button: the placed apple goes back, then the mode is left again.
    Click(hud->BtnUndo.get());
    EXPECT_TRUE(lm.IsEraseMode);
    EXPECT_EQ(lm.CompletedCount, 1) << "the button's touch never reached the box";
    player.Tap(player.CellPoint(0, 0));
    EXPECT_EQ(lm.CompletedCount, 0);
    Click(hud->BtnUndo.get());
    EXPECT_FALSE(lm.IsEraseMode);
    player.Seconds(0.4f);
    EXPECT_NEAR(hud->BtnUndo->transform().localScale().x, 1, 1e-4f);

    // Three apples: 3 of 5 placed passes the first star (0.5); the next-level button shows.
    if (BasketManager::Instance->selectedBasket.get() != player.Basket(0)) player.Tap(player.BasketPoint(0));
    for (int x = 0; x < 3; ++x) player.Tap(player.CellPoint(x, 0));
    ASSERT_EQ(lm.CompletedCount, 3);
    player.Seconds(0.3f);
    EXPECT_NEAR(hud->ProgressBar->fillAmount(), 0.6f, 1e-4f);
    EXPECT_EQ(hud->StarImages[0]->sprite(), hud->StarSprites[1]);
    EXPECT_EQ(hud->StarImages[1]->sprite(), hud->StarSprites[0]);
    EXPECT_TRUE(Shown(hud->BtnNext.get()));

    // The juices finish the level; the level-complete screen follows the win sequence.
    player.Tap(player.BasketPoint(1));
    player.Tap(player.CellPoint(0, 1));
    player.Tap(player.CellPoint(0, 2));
    ASSERT_EQ(lm.CompletedCount, 5);
    EXPECT_EQ(gp().GameState, GameState::Result);
    EXPECT_FALSE(Shown(ui->TouchPad.get())) << "the result layout";
    ASSERT_TRUE(player.Until([] { return SuccScreen::Instance != nullptr; }, 600));
    player.Frames(2);
    SuccScreen* succ = SuccScreen::Instance;
    EXPECT_EQ(succ->LevelText->text(), "LEVEL 1");
    EXPECT_EQ(Game::User().LevelNum(), 2);
    for (const Ref<Image>& star : succ->StarImages) EXPECT_EQ(star->sprite(), succ->StarSprites[1]);

    EXPECT_FALSE(Shown(succ->BtnContinue.get())) << "continue shows after a moment";
    player.Seconds(succ->ContinueDelay + 0.1f);
    Click(succ->BtnContinue.get());
    EXPECT_EQ(gp().CurrentLevel(), 2);
    EXPECT_EQ(gp().GameState, GameState::Gaming);
    ASSERT_TRUE(player.Until([this] { return gp().IsStageReady(); }, 120));
    EXPECT_EQ(SuccScreen::Instance, nullptr);
    EXPECT_EQ(hud->LevelText->text(), "LEVEL 2");
    EXPECT_TRUE(Shown(hud->IdleScreen.get()));
    EXPECT_FALSE(Shown(hud->BtnNext.get()));
    EXPECT_FLOAT_EQ(hud->ProgressBar->fillAmount(), 0);
}

}  // namespace
