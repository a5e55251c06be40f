// The in-game HUD: progress bar, pointer and stars; the level-start state; erase mode; reset with
// its interstitial rule; the rewarded skips; and that its buttons keep their touches from the game.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "gameplay/BoxConroller.h"
#include "platform/core/Time.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/GuideScreen.h"
#include "screens/SkipButton.h"
#include "screens/StarPop.h"
#include "screens/SuccScreen.h"

using namespace pw;
using namespace pw::test;

namespace {

// Readings of the HUD shared by the tests: how many stars are full, and where the pointer stands
// between the two ends of the bar.
class GameScreenTest : public ScreenFixture {
protected:
    int FullStars() const {
        int n = 0;
        // Adds the comparison as 0 or 1; a star is full when it shows the second of the two star
        // sprites.
        for (const Ref<Image>& s : hud->StarImages) n += s->sprite() == hud->StarSprites[1];
        return n;
    }
    float PointerY() const { return hud->Pointer->anchoredPosition().y; }
    float StartY() const { return hud->PointerStartPoint->anchoredPosition().y; }
    float EndY() const { return hud->PointerEndPoint->anchoredPosition().y; }
    Transform& UndoTransform() const { return hud->BtnUndo->transform(); }
};

TEST_F(GameScreenTest, StarsFillFromTheirThresholdsAndThePointerStaysOnTheBar) {
    // The stars fill at 0.3, 0.6 and 1.0, and a threshold counts as reached at its exact value:
    // 0.5999 gives one star, 0.6 gives two. Progress outside 0 to 1 is clamped, so 1.7 puts the
    // pointer at the end and -0.5 at the start.
    struct Case {
        float p;
        int stars;
        float along;  // pointer position along the bar, 0..1
    };
    for (const Case& c : {Case{0, 0, 0}, Case{0.3f, 1, 0.3f}, Case{0.5999f, 1, 0.5999f}, Case{0.6f, 2, 0.6f},
                          Case{1.0f, 3, 1}, Case{1.7f, 3, 1}, Case{-0.5f, 0, 0}}) {
        SCOPED_TRACE(c.p);
        // Without animation the bar is set at once, so it can be read with no frame in between.
        hud->SetProgresss(c.p, false);
        EXPECT_EQ(FullStars(), c.stars);
        EXPECT_NEAR(PointerY(), StartY() + (EndY() - StartY()) * c.along, 1e-3f);
        EXPECT_FLOAT_EQ(hud->ProgressBar->fillAmount(), std::clamp(c.p, 0.0f, 1.0f));
    }
}

TEST_F(GameScreenTest, AStarReachedInPlayPopsOnceAndAResetPopsNothing) {
    // A star without the StarPop component has not popped, so that reads as 0 rather than failing.
    const auto pops = [this](size_t i) {
        const StarPop* pop = hud->StarImages[i]->GetComponent<StarPop>();
        return pop ? pop->pops() : 0;
    };
    engine.Frames(30);  // the level the fixture starts is built
    // Crosses the first threshold, 0.3, and no other.
    hud->SetProgresss(0.35f, true);
    EXPECT_EQ(pops(0), 1);
    engine.Frames(6);
    EXPECT_GT(hud->StarImages[0]->transform().localScale().x, 1.2f) << "punched up";
    hud->SetProgresss(0.4f, true);  // already full: no second pop
    // From 0.4 to 1.0 crosses both 0.6 and 1.0, so the second and third star pop together while
    // the first keeps its count.
    hud->SetProgresss(1.0f, true);  // two stars at once
    EXPECT_EQ(pops(0), 1);
    EXPECT_EQ(pops(1), 1);
    EXPECT_EQ(pops(2), 1);
    engine.Frames(40);
    EXPECT_NEAR(hud->StarImages[0]->transform().localScale().x, 1, 1e-3) << "settled";
    hud->SetProgresss(0, false);
    hud->SetProgresss(0.35f, false);  // not reached in play
    // The star is full again, but a plain set does not count as reaching it.
    EXPECT_EQ(pops(0), 1);
}

TEST_F(GameScreenTest, TheBarFillsOverAFifthOfASecondAndAPlainSetStopsIt) {
    PlayLevel(1);
    hud->SetProgresss(0, false);
    hud->SetProgresss(0.8f, true);
    EXPECT_FLOAT_EQ(hud->ProgressBar->fillAmount(), 0) << "a smooth move starts from the current value";
    EXPECT_EQ(FullStars(), 2) << "stars and pointer move at once";
    // Six frames are 0.1 s, half of the fill time, so the bar must be somewhere in between.
    engine.Frames(6);
    const float midway = hud->ProgressBar->fillAmount();
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 0.8f);
    // Makes 14 frames in all, about 0.23 s, which is past the end of the fill.
    engine.Frames(8);
    EXPECT_FLOAT_EQ(hud->ProgressBar->fillAmount(), 0.8f);

    // A level reset sets the bar without animation while a fill is still running: the reset wins.
    hud->SetProgresss(1, true);
    engine.Frames(3);
    hud->SetProgresss(0, false);
    // Longer than what was left of the fill: an animation still alive would have raised the bar
    // again by now.
    engine.Frames(20);
    EXPECT_FLOAT_EQ(hud->ProgressBar->fillAmount(), 0);
}

TEST_F(GameScreenTest, LevelStartHidesTheControlsAndPlacesTheStarsAlongTheBar) {
    PlayLevel(1);
    // Everything is first shown, filled and enlarged, so that the level start has something to put
    // back. Without this the checks below could pass on a HUD that was never touched.
    hud->OnGameRunning();
    hud->OnPlaceObject();
    hud->CanNextLevel(true);
    hud->SetProgresss(0.7f, false);
    UndoTransform().SetLocalScale({1.5f, 1.5f, 1});

    hud->OnGameStart();
    EXPECT_TRUE(hud->IdleScreen->activeSelf());
    for (GameObject* hidden :
         {&hud->BtnReset->gameObject(), &hud->BtnOk->gameObject(), &hud->BtnUndo->gameObject(),
          &hud->BtnNext->gameObject(), hud->ProgressObj.get()})
        EXPECT_FALSE(hidden->activeSelf()) << hidden->name();
    EXPECT_FLOAT_EQ(hud->ProgressBar->fillAmount(), 0);
    EXPECT_EQ(UndoTransform().localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(FullStars(), 0);
    EXPECT_EQ(hud->UndoChanceCount->text(), "");
    // A star stands where the pointer will be when it is reached: a threshold of 0.3 puts it 30%
    // of the way from the start point to the end point.
    const std::vector<float>& th = gp->GameConfig.StarsProgress;
    for (size_t i = 0; i < th.size(); ++i)
        EXPECT_NEAR(hud->StarImages[i]->GetComponent<RectTransform>()->anchoredPosition().y,
                    StartY() + (EndY() - StartY()) * th[i], 1e-3f);

    // The first touch reveals reset and the bar; the first good undo and OK; next follows the stars.
    hud->OnGameRunning();
    EXPECT_FALSE(hud->IdleScreen->activeSelf());
    EXPECT_TRUE(hud->BtnReset->gameObject().activeSelf());
    EXPECT_TRUE(hud->ProgressObj->activeSelf());
    // Touching the level is not enough for undo; nothing has been placed that could be taken back.
    EXPECT_FALSE(hud->BtnUndo->gameObject().activeSelf());
    hud->OnPlaceObject();
    EXPECT_TRUE(hud->BtnUndo->gameObject().activeSelf());
    EXPECT_TRUE(hud->BtnOk->gameObject().activeSelf());
    hud->CanNextLevel(true);
    EXPECT_TRUE(hud->BtnNext->gameObject().activeSelf());
    hud->CanNextLevel(false);
    EXPECT_FALSE(hud->BtnNext->gameObject().activeSelf());
}

TEST_F(GameScreenTest, UndoTwiceReturnsToScaleOneWithOneAnalyticsCall) {
    PlayLevel(2);
    // Shows the undo button, which stays hidden until the first object is placed.
    hud->OnPlaceObject();
    LevelManager* lm = LevelManager::Instance;
    Click(hud->BtnUndo.get());
    EXPECT_TRUE(lm->IsEraseMode);
    // Half a second, enough for the scaling to finish before the size is read.
    engine.Frames(30);
    EXPECT_NEAR(UndoTransform().localScale().x, hud->UndoButtonScale, 1e-4f);
    EXPECT_FLOAT_EQ(UndoTransform().localScale().z, 1);
    // The enlarged button is still where the player presses it.
    Click(hud->BtnUndo.get());
    EXPECT_FALSE(lm->IsEraseMode);
    engine.Frames(30);
    EXPECT_NEAR(UndoTransform().localScale().x, 1, 1e-4f);
    // Two presses but one event: entering erase mode is reported, leaving it is not.
    EXPECT_EQ(journal.Sent("PE_Click_Undo", 2), 1);
    EXPECT_TRUE(hud->Guide->m_hasClickUndo);

    // Pressed again mid-way, the button turns back from where it stands.
    Click(hud->BtnUndo.get());
    // Stops the growth part-way, so the cancel below has to start from a size between the two
    // ends.
    engine.Frames(3);
    const float grown = UndoTransform().localScale().x;
    hud->CanceUndo();
    engine.Frames(1);
    // One frame later the button is already smaller, so the rest of the growth was dropped rather
    // than played out first.
    EXPECT_LT(UndoTransform().localScale().x, grown);
    EXPECT_FALSE(lm->IsEraseMode);
}

TEST_F(GameScreenTest, OkClosesTheBoxAndLeavesEraseMode) {
    PlayLevel(1);
    LevelManager* lm = LevelManager::Instance;
    hud->OnPlaceObject();
    // OK has the same result from both modes. The mode is set directly, which leaves the undo
    // button and its event out of it.
    for (bool erasing : {false, true}) {
        SCOPED_TRACE(erasing);
        journal.Mark();
        lm->IsEraseMode = erasing;
        Click(hud->BtnOk.get());
        EXPECT_FALSE(lm->IsEraseMode);
        EXPECT_FALSE(lm->ActiveBox);
    }
}

TEST_F(GameScreenTest, ResetDoesNothingWhileAResultShows) {
    PlayLevel(4);
    // The state is forced without a win, so the reset handler meets it with the level still built
    // and nothing else changed.
    gp->GameState = GameState::Result;
    journal.Mark();
    hud->OnClickReset();
    // No sound, event, count or rebuild: the handler must turn back before its first effect.
    EXPECT_TRUE(journal.Sounds().empty());
    EXPECT_TRUE(journal.Events().empty());
    EXPECT_EQ(gp->ResetCount, 0);
    EXPECT_TRUE(gp->IsStageReady());
}

TEST_F(GameScreenTest, ThePlayControlsStopWithTheWin) {
    PlayLevel(2);
    hud->OnGameRunning();
    hud->OnPlaceObject();
    hud->CanNextLevel(true);
    LevelManager* lm = LevelManager::Instance;
    journal.Mark();
    // Finishing the level here takes the game to its result, and from then on the controls must be
    // dead.
    Click(hud->BtnNext.get());
    ASSERT_EQ(gp->GameState, GameState::Result);
    engine.Frames(2);
    for (const Button* b :
         {hud->BtnNext.get(), hud->BtnUndo.get(), hud->BtnOk.get(), hud->BtnReset->GetComponent<Button>()}) {
        SCOPED_TRACE(b->gameObject().name());
        EXPECT_FALSE(b->gameObject().activeSelf()) << "hidden with the basket row";
    }
    // A press that still reaches a handler (a tap in the frame of the win) does nothing.
    hud->OnClickNextLevel();
    // Called directly, because hidden buttons no longer pass a click on. This shows that the
    // handlers check the state themselves and do not rely on being hidden.
    hud->OnClickUndo();
    hud->OnClickOk();
    hud->OnClickSkip();
    // The HUD's own skip and this component are two separate handlers, so both are tried. The
    // argument true finds the component even when it is inactive.
    hud->gameObject().GetComponentInChildren<SkipButton>(true)->OnClickSkip();
    engine.Frames(2);
    // The one event is from the real click above; the second call added none.
    EXPECT_EQ(journal.Sent("PE_Click_NextLevel", 2), 1);
    EXPECT_FALSE(lm->IsEraseMode) << "no erase mode under the confetti";
    EXPECT_EQ(journal.Sent("PE_Click_Undo", 2), 0);
    EXPECT_EQ(admob->Count("ShowRewardedVideo SkipReward"), 0);
}

TEST_F(GameScreenTest, ResetRestartsAtOnceAndAsksForAnInterstitialFromLevelFour) {
    // Level 3 does not ask even when pacing would allow an ad. Level 4 asks in both rows, but an
    // ad is shown just where pacing lets it through.
    struct Case {
        int level;
        bool allowed;  // pacing lets an interstitial through
        bool asks, shows;
    };
    for (const Case& c :
         {Case{3, true, false, false}, Case{4, false, true, false}, Case{4, true, true, true}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " allowed " << c.allowed);
        PlayLevel(c.level);
        admob->interstitial = FakeAdNetwork::Mode::Serve;
        ads->InitControl();
        if (c.allowed) {
            // More than the default 15 s of real time since the last interstitial, with the game paused.
            Time::SetTimeScale(0);
            engine.Step(16);
            Time::SetTimeScale(1);
        }
        hud->OnGameRunning();  // the reset button shows from the first touch on
        journal.Mark();
        // Forgets the calls made while the level was set up, so the count below belongs to the
        // reset.
        admob->calls.clear();
        // Separate from the fixture's log, which also holds the messages of earlier cases and
        // would make the check for no request fail or pass wrongly.
        LogCapture caseLog;
        // The count runs on across the cases, so the reset is measured as a difference.
        const int resets = gp->ResetCount;
        Click(hud->BtnReset->GetComponent<Button>());
        engine.Frames(2);  // the ad's answer
        // This message marks that the reset asked for an interstitial, even if pacing then refuses
        // it.
        EXPECT_EQ(caseLog.Contains("GetInterstitialConfig:"), c.asks);
        EXPECT_EQ(admob->Count("ShowInterstitial"), c.shows ? 1 : 0);
        // The value -100 stands as long as no interstitial has played. The row that shows one
        // comes last, so the earlier rows still find it.
        EXPECT_EQ(ads->lastInterstitialLevel(), c.shows ? c.level : -100) << "played at this level";
        EXPECT_GT(journal.Sound("PopUp 1"), 0);
        EXPECT_GT(journal.Sent("PE_ResetClick", c.level), 0);
        EXPECT_GT(journal.Sent("PE_CompleteReplaypageTimes", c.level), 0);
        EXPECT_TRUE(log.Contains("reset game"));
        // Restarted at once: playing the same level again, being rebuilt, the HUD at its start.
        EXPECT_EQ(gp->ResetCount, resets + 1);
        EXPECT_EQ(gp->GameState, GameState::Gaming);
        EXPECT_EQ(gp->CurrentLevel(), c.level);
        // The level is being rebuilt at this point, so a touch has to wait until the stage is
        // ready again.
        EXPECT_FALSE(gp->IsStageReady());
        EXPECT_FALSE(hud->BtnReset->gameObject().activeSelf());
        EXPECT_EQ(hud->BtnReset->currentState(), "Click");
        admob->interstitial = FakeAdNetwork::Mode::Fail;
    }
}

TEST_F(GameScreenTest, ButtonPressesNeverReachTheGamesTouchRouting) {
    PlayLevel(1);
    hud->OnGameRunning();
    hud->OnPlaceObject();
    for (const Button* b : {hud->BtnUndo.get(), hud->BtnOk.get(), hud->BtnReset->GetComponent<Button>()}) {
        SCOPED_TRACE(b->gameObject().name());
        ASSERT_TRUE(gp->IsStageReady());
        // Acts as the witness: a press that reached the game would hide it, as the touch at the
        // end of the test does.
        hud->IdleScreen->SetActive(true);
        // Press and release go in separate steps, so the state can be checked while the button is
        // held down.
        engine.input().Push({PointerEvent::Down, 0, CentreOf(b->gameObject())});
        engine.Step();
        EXPECT_FALSE(gp->IsPressed());
        EXPECT_TRUE(hud->IdleScreen->activeSelf()) << "the press did not start the level running";
        engine.input().Push({PointerEvent::Up, 0, CentreOf(b->gameObject())});
        engine.Frames(30);  // a reset rebuilds the level
        // The click may have changed the HUD, and a reset hides the buttons. Both calls bring them
        // back so the next one can be pressed.
        hud->OnGameRunning();
        hud->OnPlaceObject();
    }
    // Anywhere else the touch surface passes it on.
    hud->IdleScreen->SetActive(true);
    // Clear of the buttons. The release below carries the same pointer id, 3, so it ends this
    // press.
    engine.input().Push({PointerEvent::Down, 3, {540, 1100}});
    engine.Step();
    EXPECT_TRUE(gp->IsPressed());
    EXPECT_FALSE(hud->IdleScreen->activeSelf()) << "the first touch starts the level running";
    engine.input().Push({PointerEvent::Up, 3, {540, 1100}});
    engine.Step();
    EXPECT_FALSE(gp->IsPressed());
}

TEST_F(GameScreenTest, AnEarnedHudSkipGoesToTheNextLevelWithoutTheResultScreen) {
    PlayLevel(5);
    // The refused video comes first because it leaves the level at 5; after the earned one the
    // game is at 6 and the expected numbers would no longer fit.
    for (bool earned : {false, true}) {
        SCOPED_TRACE(earned);
        admob->rewarded = FakeAdNetwork::Mode::Serve;
        admob->rewardEarned = earned;
        // Cleared in both passes, so that the 5 read below was written by this video and not by
        // the one before.
        Ads::Instance->LastRewardVideoLevel = 0;
        hud->OnClickSkip();
        engine.Frames(2);  // the answer arrives on the main loop
        EXPECT_EQ(Ads::Instance->LastRewardVideoLevel, 5) << "noted either way";
        EXPECT_EQ(Game::User().LevelNum(), earned ? 6 : 5);
        EXPECT_EQ(gp->CurrentLevel(), earned ? 6 : 5);
        EXPECT_EQ(gp->GameState, GameState::Gaming);
        // The skip goes straight to the next level, unlike the skip button's video, which ends in
        // the result state.
        EXPECT_EQ(SuccScreen::Instance, nullptr);
    }
    EXPECT_EQ(admob->Count("ShowRewardedVideo SkipReward"), 2);
}

class SkipButtonTest : public GameScreenTest {
protected:
    // Looks among inactive objects too, since the component must be found while its button is
    // hidden.
    SkipButton* skip() const { return hud->gameObject().GetComponentInChildren<SkipButton>(true); }
    bool Shown() const { return skip()->Button->activeSelf(); }
};

TEST_F(SkipButtonTest, ShowsFromItsStartLevelWhenAVideoIsReadyButNotWithinTwoSecondsOfAClick) {
    // A video is ready from the start, so in level 2 nothing but the level can keep the button
    // hidden.
    admob->rewardedReady = true;
    PlayLevel(2);
    admob->calls.clear();
    engine.Frames(120);
    EXPECT_FALSE(Shown()) << "below StartShowLevel";
    EXPECT_EQ(admob->Count("IsRewardedVideoReady SkipReward"), 0)
        << "readiness is not asked below StartShowLevel";

    PlayLevel(3);
    // Gives the periodic check time to run at least once in the new level.
    engine.Frames(40);
    ASSERT_TRUE(Shown());
    Click(skip()->Button->GetComponent<Button>());
    EXPECT_FALSE(Shown());
    // Read after the click has been handled, so it may lie slightly later than the moment the
    // pause began. The loop stops at 1.95 s rather than 2 to leave room for that and for a frame
    // of rounding.
    const float clicked = Time::time();
    while (Time::time() - clicked < 1.95f) {
        engine.Step();
        ASSERT_FALSE(Shown()) << "at " << Time::time() - clicked << " s after the click";
    }
    // Adds about 0.67 s, which passes the end of the two seconds and reaches the next check.
    engine.Frames(40);
    EXPECT_TRUE(Shown()) << "back at the first check after the pause";

    // Without a video it hides again; outside play no check runs and it keeps its state.
    admob->rewardedReady = false;
    engine.Frames(40);
    EXPECT_FALSE(Shown());
    admob->rewardedReady = true;
    // The video is ready again, but the game is not in play. A button that stays hidden for a full
    // second shows that no check ran.
    gp->GameState = GameState::Hall;
    engine.Frames(60);
    EXPECT_FALSE(Shown());
}

TEST_F(SkipButtonTest, AnEarnedSkipVideoWinsTheLevel) {
    PlayLevel(4);
    // Refused first: that leaves the game in play, so the second pass can still skip. Once the
    // video is earned the level is won and the handler would do nothing.
    for (bool earned : {false, true}) {
        SCOPED_TRACE(earned);
        admob->rewarded = FakeAdNetwork::Mode::Serve;
        admob->rewardEarned = earned;
        skip()->OnClickSkip();
        // The ad's answer comes in a later frame, not within the click.
        engine.Frames(2);
        EXPECT_EQ(gp->IsSkipping, earned);
        EXPECT_EQ(gp->GameState, earned ? GameState::Result : GameState::Gaming);
        EXPECT_EQ(journal.Sent("PE_SkipClick", 4) > 0, earned);
        // Here the level is noted just for an earned video, while the HUD's own skip notes it
        // either way.
        EXPECT_EQ(Ads::Instance->LastRewardVideoLevel, earned ? 4 : 0);
    }
}

}  // namespace
