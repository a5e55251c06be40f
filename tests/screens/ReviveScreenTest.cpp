// The retry-or-pass screens: the countdown and its label, each way out (decline, time out, retry
// granted or refused, the enemy's shot with or without an interstitial), one closing per screen,
// and the once-per-level people event.
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/CompleteScreen.h"
#include "screens/ResultFixture.h"
#include "screens/ReviveScreen.h"
#include "screens/ReviveScreen2.h"

using namespace pw;
using namespace pw::test;

namespace {

// Opens either variant over a running level and finds it again among the popup's children, so a
// test can tell that a screen has gone when the search returns null.
class ReviveScreenTest : public ResultFixture {
protected:
    /// Opens variant `second` on level `level` and lets it start.
    RetryOrPassScreen* Open(int level, bool second) {
        PlayLevel(level);
        if (second)
            ui->ShowReviveScreen2();
        else
            ui->ShowReviveScreen();
        engine.Frames(2);
        return Find();
    }
    template <class T>
    T* FindPopup() {
        // Looks only at direct children and returns the first match in child order, or null when
        // there is no popup root or no match.
        Transform* popup = ui->Popup.get();
        for (int i = 0; popup && i < popup->childCount(); ++i)
            if (auto* s = popup->GetChild(i)->gameObject().GetComponent<T>()) return s;
        return nullptr;
    }
    // Searches by the shared base type, so it finds both variants.
    RetryOrPassScreen* Find() { return FindPopup<RetryOrPassScreen>(); }
    // Counts 60 frames to a second plus two spare, so Seconds(1) runs 62 frames.
    void Seconds(float s) { engine.Frames(static_cast<int>(s * 60) + 2); }
};

TEST_F(ReviveScreenTest, TheSecondVariantsLabelCountsWholeSecondsUp) {
    auto* rs = static_cast<ReviveScreen2*>(Open(2, true));
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->CountdownText->text(), "8");
    // The label is eight times the fill, rounded up: 0.126 gives 1.008 and shows 2, while 0.1
    // gives 0.8 and shows 1. Only an empty bar shows 0.
    struct {
        float fill;
        const char* label;
    } cases[] = {{1, "8"}, {0.99f, "8"}, {0.5f, "4"}, {0.126f, "2"}, {0.1f, "1"}, {0.01f, "1"}, {0, "0"}};
    // Stops the running countdown from driving the bar, so the fill comes from the table alone.
    rs->m_tweener.Pause();
    for (const auto& c : cases) {
        rs->CountdownBar->SetFillAmount(c.fill);
        rs->UpdateCountdown();
        EXPECT_EQ(rs->CountdownText->text(), c.label) << c.fill;
    }
}

TEST_F(ReviveScreenTest, CountdownRunsEightSecondsAndTheDeclineShowsAfterTwo) {
    RetryOrPassScreen* rs = Open(2, false);
    ASSERT_NE(rs, nullptr);
    EXPECT_FALSE(rs->BtnNoThank->activeSelf());
    Seconds(2);
    EXPECT_TRUE(rs->BtnNoThank->activeSelf());
    // Two of eight seconds gone leaves 6/8. The tolerance of 0.03 is about a quarter of a second
    // and covers the spare frames.
    EXPECT_NEAR(rs->CountdownBar->fillAmount(), 0.75f, 0.03f);
    EXPECT_FALSE(rs->m_isClose);
}

TEST_F(ReviveScreenTest, EveryWayOutRetriesOrMovesOn) {
    enum Way { Decline, TimeOut, RetryGranted };
    struct {  // NOLINT(clang-analyzer-optin.performance.Padding): a table, read as it is written
        bool second;
        Way way;
        bool interstitial;  // allowed and served
        int levelAfter;
        bool banner;  // the short level-complete banner opened
    } cases[] = {
        {false, Decline, false, 4, true},       {false, TimeOut, false, 4, true},
        {false, RetryGranted, false, 3, false}, {true, Decline, false, 4, false},
        {true, Decline, true, 4, false},        {true, TimeOut, false, 4, false},
        {true, RetryGranted, true, 3, false},
    };
    for (const auto& c : cases) {
        // Identifies the row in failures: "1/2" is the second variant with a granted retry.
        const std::string what = std::to_string(c.second) + "/" + std::to_string(c.way);
        // Must bring the user back to level 3, as an earlier row may have ended on 4.
        RetryOrPassScreen* rs = Open(3, c.second);
        ASSERT_NE(rs, nullptr) << what;
        AllowInterstitials(c.interstitial);
        Videos(true, true);
        journal.Mark();
        // The network's count runs on across rows, so each row compares against its own starting
        // value.
        const int shown = net->Count("ShowInterstitial");
        if (c.way == Decline) {
            // The decline button stays hidden for the first two seconds, so it can't be clicked
            // earlier. TimeOut has no branch: the wait below, 800 frames or about 13 seconds,
            // outlasts the eight-second countdown.
            Seconds(2);
            Click(rs->BtnNoThank->GetComponent<Button>());
        } else if (c.way == RetryGranted) {
            rs->OnClickRetry();
            EXPECT_TRUE(journal.Sent("PE_FailScreen_Retry", 3) > 0) << what;
        }
        // Up to the end of the countdown, the closing and the enemy's shot.
        ASSERT_TRUE(Until([&] { return Find() == nullptr || FindPopup<CompleteScreen>() != nullptr; }, 800))
            << what;
        EXPECT_EQ(Game::User().LevelNum(), c.levelAfter) << what;
        CompleteScreen* banner = FindPopup<CompleteScreen>();
        EXPECT_EQ(banner != nullptr, c.banner) << what;
        if (banner) {
            // The banner names the level passed, then its animation's end starts the next one.
            engine.Frames(2);
            EXPECT_EQ(banner->LevelText->text(), "LEVEL 3") << what;
            ASSERT_TRUE(
                Until([&] { return gp->CurrentLevel() == 4 && gp->GameState == GameState::Gaming; }, 400))
                << what;
            EXPECT_EQ(FindPopup<CompleteScreen>(), nullptr) << "the banner goes with the popups";
        }
        // An interstitial belongs only to passing the level from the second variant. The last row
        // allows one too, but its retry is granted, so none may be shown.
        const bool passedWithAd = c.second && c.way != RetryGranted && c.interstitial;
        EXPECT_EQ(net->Count("ShowInterstitial") - shown, passedWithAd ? 1 : 0) << what;
        EXPECT_EQ(journal.Sent("PE_SuccessPageInterstitialOnClickNext", 3) > 0, passedWithAd) << what;
        if (!c.banner) {
            EXPECT_EQ(gp->GameState, GameState::Gaming) << what;
        }
        if (c.way == RetryGranted) {
            EXPECT_EQ(gp->CurrentLevel(), 3) << what;
        }
        engine.Frames(10);
    }
}

TEST_F(ReviveScreenTest, ARefusedOrFailedRetryResumesTheCountdownWhereItStopped) {
    for (bool served : {true, false}) {
        RetryOrPassScreen* rs = Open(2, false);
        ASSERT_NE(rs, nullptr);
        Seconds(1);
        Videos(served, false);  // served without the reward, or failing
        rs->OnClickRetry();
        // About one second has run, so the fill is near 0.87. The failed retry must leave the
        // screen open with this value.
        const float paused = rs->CountdownBar->fillAmount();
        EXPECT_GT(paused, 0.8f) << served;
        EXPECT_FALSE(rs->m_isClose) << served;
        Seconds(1);
        // One more second takes another 1/8 off, to about 0.75. A countdown started afresh would
        // be back near 0.87 and fail here.
        EXPECT_NEAR(rs->CountdownBar->fillAmount(), paused - 0.125f, 0.03f) << "resumed, not restarted";
        // Leaves the screen so that the next round opens its own.
        rs->OnClickNoThank();
        engine.Frames(30);
    }
}

TEST_F(ReviveScreenTest, ClosingHappensOnceAndLaterRetriesAreIgnored) {
    RetryOrPassScreen* rs = Open(5, true);
    ASSERT_NE(rs, nullptr);
    Seconds(2);
    // A video is ready and would earn its reward, so the retry below can only be refused because
    // the screen is already closing.
    Videos(true, true);
    rs->OnClickNoThank();
    // The second decline, the countdown's end and the retry all arrive before another frame runs.
    // If any of them passed the level again, the user would end beyond level 6.
    rs->OnClickNoThank();
    rs->OnCountdownEnd();
    rs->OnClickRetry();
    EXPECT_FALSE(rs->m_isRetry);
    EXPECT_FALSE(journal.Sent("PE_FailScreen_Retry", 5) > 0);
    ASSERT_TRUE(Until([&] { return Find() == nullptr; }, 400));
    EXPECT_EQ(Game::User().LevelNum(), 6) << "passed once";
}

TEST_F(ReviveScreenTest, PeopleEventGoesOutOncePerLevel) {
    journal.Mark();
    for (int i = 0; i < 2; ++i) {
        // Opens the first variant, then the second, on the same level, so the once-per-level
        // record has to be shared by both.
        RetryOrPassScreen* rs = Open(7, i == 1);
        ASSERT_NE(rs, nullptr);
        // Removes the screen without taking a way out, so level 7 is not passed between the
        // rounds.
        Destroy(&rs->gameObject());
        engine.Step();
    }
    EXPECT_EQ(journal.Sent("PE_ShowReviveScreen_Times", 7), 2);
    EXPECT_EQ(journal.Sent("PE_ShowReviveScreen_People", 7), 1);
    // The record holds the level number itself, which is what keeps the second opening from
    // sending the people event again.
    EXPECT_EQ(Game::User().LevelFirstShowRevive.Value(), 7);
}

}  // namespace
