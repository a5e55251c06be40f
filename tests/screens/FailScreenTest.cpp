// The fail screen: consolation per level, decline (coins, restart, interstitial, the once-per-level
// people event), revive and skip by video, the countdown, and the video button's readiness.
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/FailScreen.h"
#include "screens/ResultFixture.h"
#include "screens/VideoButton.h"

using namespace pw;
using namespace pw::test;

namespace {

// Adds the way to a failed level to the result fixture. The screen opens some time after GameFail,
// so Fail waits for its instance and returns null if none appears, which the callers assert on.
class FailScreenTest : public ResultFixture {
protected:
    /// Fails level `level` as the game does and waits for the screen.
    FailScreen* Fail(int level) {
        PlayLevel(level);
        gp->GameFail();
        if (!Until([] { return FailScreen::Instance != nullptr; }, 120)) return nullptr;
        // One more step, so that the tests work on a screen that has run a frame after it
        // appeared.
        engine.Step();
        return FailScreen::Instance;
    }
};

TEST_F(FailScreenTest, ConsolationIsDrawnFromTheLevelsEntryCyclically) {
    // The list is read as pairs of lowest and highest amount, one pair per level, starting over at
    // the end. With six numbers there are three pairs: level 3 takes 20 to 30 and level 4 is back
    // at 5 to 10. A single pair serves all levels, and equal ends give a fixed amount.
    struct {
        std::vector<int> list;
        int level, lo, hi;
    } cases[] = {
        {{5, 10, 10, 20, 20, 30}, 1, 5, 10},
        {{5, 10, 10, 20, 20, 30}, 3, 20, 30},
        {{5, 10, 10, 20, 20, 30}, 4, 5, 10},
        {{7, 7}, 2, 7, 7},
    };
    for (const auto& c : cases) {
        // Set before the failure, because the amount has been drawn by the time Fail returns.
        gp->GameConfig.FailCoinRewardList = c.list;
        FailScreen* fs = Fail(c.level);
        ASSERT_NE(fs, nullptr) << c.level;
        EXPECT_GE(fs->m_coin, c.lo) << c.level;
        EXPECT_LE(fs->m_coin, c.hi) << c.level;
        EXPECT_EQ(fs->CoinText->text(), "+" + std::to_string(fs->m_coin));
        fs->OnClickNoThanks();
        // Gives the declined screen time to go; otherwise the next Fail would find the old
        // instance at once.
        engine.Frames(30);
    }
}

TEST_F(FailScreenTest, DeclinePaysRestartsAndCountsTheFirstFailureOnce) {
    // The same level fails twice: the times event goes out on both declines, the people event on
    // the first alone.
    for (int attempt = 0; attempt < 2; ++attempt) {
        FailScreen* fs = Fail(3);
        ASSERT_NE(fs, nullptr);
        EXPECT_FALSE(fs->BtnNoThank->activeSelf()) << "the decline button shows after a moment";
        // The delay is in seconds and a second has 60 frames; two more cover rounding.
        engine.Frames(static_cast<int>(fs->NoThankDelay * 60) + 2);
        EXPECT_TRUE(fs->BtnNoThank->activeSelf());
        // Read before the click, which pays the coins and closes the screen.
        const int coins = Game::User().Coins.Value(), consolation = fs->m_coin;
        // Events are counted from here, so those of the first attempt do not pass for the
        // second's.
        journal.Mark();
        Click(fs->BtnNoThank->GetComponent<Button>());
        EXPECT_EQ(Game::User().Coins.Value(), coins + consolation);
        EXPECT_TRUE(journal.Sent("PE_FailScreen_Restart", 3) > 0);
        EXPECT_TRUE(journal.Sent("PE_ClickRetryTimes", 3) > 0);
        EXPECT_EQ(journal.Sent("PE_ClickRetryPeople", 3) > 0, attempt == 0) << attempt;
        EXPECT_EQ(gp->GameState, GameState::Gaming);
        EXPECT_EQ(gp->CurrentLevel(), 3) << "the same level from the start";
        engine.Frames(30);
        EXPECT_EQ(FailScreen::Instance, nullptr);
    }
}

TEST_F(FailScreenTest, DeclineShowsAnAllowedInterstitialAndRestartsEvenWhenItFails) {
    for (bool served : {true, false}) {
        FailScreen* fs = Fail(4);
        ASSERT_NE(fs, nullptr);
        AllowInterstitials(true, served);
        engine.Frames(100);
        const int before = net->Count("ShowInterstitial");
        journal.Mark();
        fs->OnClickNoThanks();
        // The restart waits for the ad's answer, so it is polled for instead of expected right
        // after the click.
        ASSERT_TRUE(Until([&] { return gp->GameState == GameState::Gaming; }, 120)) << served;
        // The network is asked once in both passes; just the event depends on whether the ad was
        // served.
        EXPECT_EQ(net->Count("ShowInterstitial") - before, 1);
        EXPECT_EQ(journal.Sent("PE_FailPageInterstitialOnClickRestart", 4) > 0, served);
        AllowInterstitials(false);
        engine.Frames(30);
    }
}

TEST_F(FailScreenTest, RevivesAndSkipsByVideo) {
    struct {
        bool skip, earned;
        int levelAfter;
        bool sameAttempt;
    } cases[] = {
        {false, true, 5, true},    // revive: back to the same attempt, in erase mode
        {false, false, 5, false},  // refused revive: from the start
        {true, true, 6, false},    // granted skip: the next level, no consolation
        {true, false, 5, false},   // refused skip: the same level again
    };
    for (const auto& c : cases) {
        // Readiness and outcome are set before the screen opens.
        Videos(true, c.earned);
        FailScreen* fs = Fail(5);
        ASSERT_NE(fs, nullptr);
        // Serves as the mark of the attempt: a restart or a new level loses it, a revive keeps it.
        // The exact comparison below works because the value is carried over without arithmetic.
        gp->SetProgress(0.4f);  // the goods placed so far
        const int coins = Game::User().Coins.Value();
        if (c.skip)
            fs->OnClickSkip();
        else
            fs->OnClickVideoRevive();
        ASSERT_TRUE(Until([&] { return gp->GameState == GameState::Gaming; }, 120));
        engine.Frames(30);
        EXPECT_EQ(gp->CurrentLevel(), c.levelAfter);
        EXPECT_EQ(Game::User().LevelNum(), c.levelAfter);
        EXPECT_EQ(gp->Progress() == 0.4f, c.sameAttempt) << "kept only by a revive";
        EXPECT_EQ(LevelManager::Instance->IsEraseMode, c.sameAttempt);
        EXPECT_EQ(Game::User().Coins.Value(), coins) << "no consolation without declining";
        // Pressing undo again ends the erase mode a revive leaves on, so the next case starts
        // without it.
        if (LevelManager::Instance->IsEraseMode) hud->OnClickUndo();
        // A granted skip has raised the stored level to 6; the next case expects to start from 5.
        Game::User().SetLevelNum(5);
    }
}

TEST_F(FailScreenTest, CountdownRestartsByItselfUnlessAChoiceWasMade) {
    gp->GameConfig.FailCountdown = 2;
    FailScreen* fs = Fail(2);
    ASSERT_NE(fs, nullptr);
    const int coins = Game::User().Coins.Value();
    engine.Frames(60);
    // After 60 of 120 frames the ring stands at half. The tolerance covers the few frames the
    // screen had already run.
    EXPECT_NEAR(fs->CountdownProgress->fillAmount(), 0.5f, 0.05f);
    ASSERT_TRUE(Until([&] { return gp->GameState == GameState::Gaming; }, 120));
    EXPECT_EQ(Game::User().Coins.Value(), coins) << "running out pays nothing";

    fs = Fail(2);
    ASSERT_NE(fs, nullptr);
    // Set by hand in place of a click, so that the end of the countdown can be tried without a
    // choice restarting the game first.
    fs->m_break = true;
    fs->OnCountDownFinish();
    EXPECT_EQ(gp->GameState, GameState::Result) << "after a choice the end does nothing";
}

TEST_F(FailScreenTest, VideoButtonFollowsReadinessAtMostTwiceASecond) {
    Videos(false);
    FailScreen* fs = Fail(2);
    ASSERT_NE(fs, nullptr);
    VideoButton* vb = fs->VideoButton.get();
    EXPECT_FALSE(vb->IsEnable());
    EXPECT_FALSE(vb->Button->interactable());
    EXPECT_TRUE(vb->Loading->activeSelf());
    // Taken as a baseline, since the screen has already asked while opening.
    const int asked = net->Count("IsRewardedVideoReady Revive");
    net->rewardedReady = true;
    // Half a second is 30 frames, and one more allows for the check landing just after.
    ASSERT_TRUE(Until([&] { return vb->IsEnable(); }, 31)) << "within 0.5 s of game time";
    EXPECT_TRUE(vb->Shine->activeSelf());
    EXPECT_TRUE(vb->Button->interactable());
    engine.Frames(60);
    // About 91 frames have passed since the baseline. At two checks a second that makes three or
    // four, against some 90 if it asked in each frame.
    EXPECT_LE(net->Count("IsRewardedVideoReady Revive") - asked, 4) << "not asked every frame";
}

TEST_F(FailScreenTest, WithNoVideoTheVideoButtonIsOffFromItsFirstDrawnFrame) {
    Videos(false);
    // Done by hand instead of through Fail, whose extra step would hide a button that is wrong in
    // the first frame.
    PlayLevel(2);
    gp->GameFail();
    // The frame that made the screen draws it: its button is already off, with the loading ring.
    ASSERT_TRUE(Until([] { return FailScreen::Instance != nullptr; }, 120));
    VideoButton* vb = FailScreen::Instance->VideoButton.get();
    EXPECT_FALSE(vb->Button->IsInteractable());
    EXPECT_TRUE(vb->Loading->activeSelf());
    EXPECT_FALSE(vb->Shine->activeSelf());
}

}  // namespace
