// The level-complete screen: stars and percentage, multiplier zones and reward, the coin flight's
// shares and sounds, the coin counter, the ranking scroll and the ways of leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "framework/IntAttrValue.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/CoinFly.h"
#include "screens/CoinUI.h"
#include "screens/GameScreen.h"
#include "screens/ResultFixture.h"
#include "screens/RewardPointer.h"
#include "screens/SuccScreen.h"
#include "screens/UIRank.h"
#include "screens/UIRankYou.h"

using namespace pw;
using namespace pw::test;

namespace {

// Stages a win in a running engine and watches what the level-complete screen does with it. Open
// plays the level, overwrites the goods counts, enters the result state and returns the screen;
// the tests then set its fields or press its buttons and step frames until the effect shows.
// Player data, the ad counts and the journal are shared by all rounds of a test, so rounds take a
// baseline or call journal.Mark before the action they measure. Amounts are traced from earned
// cents through the zone multiplier to coins, and into the stored ranking. The share and cents
// formulas are checked without opening a screen.
class SuccScreenTest : public ResultFixture {
protected:
    /// Wins level `level` with `placed` of `total` goods and opens the screen as the controller does.
    SuccScreen* Open(int level, int placed, int total) {
        PlayLevel(level);
        ui->GameScreen->OnGameRunning();  // the level was in play: its HUD shows the progress bar
        // Set after PlayLevel and before the screen opens, because the screen takes its share from
        // these counts: 3 placed of 4 gives 0.75.
        LevelManager::Instance->TotalCount = total;
        LevelManager::Instance->CompletedCount = placed;
        gp->EnterResultState(true);  // the result without the win sequence, which would raise the level again
        ui->ShowSuccScreen();
        // Raised only once the screen is open, so the title keeps the level just won: Open(4, ...)
        // reads "LEVEL 4" while the player already stands at 5.
        Game::User().SetLevelNum(level + 1);
        engine.Step();
        return SuccScreen::Instance;
    }
    static std::string Text(const Ref<pw::Text>& t) { return t ? t->text() : "<none>"; }
};

TEST_F(SuccScreenTest, BarFillsToTheShareOfGoodsAndStarsLightAtOnce) {
    SuccScreen* ss = Open(4, 3, 4);  // 0.75 over thresholds 0.3 / 0.6 / 1.0
    ASSERT_NE(ss, nullptr);
    EXPECT_EQ(Text(ss->LevelText), "LEVEL 4");
    EXPECT_FALSE(ui->GameScreen->ProgressObj->activeInHierarchy())
        << "the HUD's progress bar would show through the dim behind the title";
    EXPECT_EQ(Text(ss->ProgressText), "0%") << "the fill waits its delay";
    // 0.75 reaches 0.3 and 0.6 but not 1.0, so two stars carry the lit sprite, StarSprites[1].
    // This is checked while the bar still reads 0%: the stars don't wait for the fill.
    const bool lit[] = {true, true, false};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ss->StarImages[i]->sprite() == ss->StarSprites[1], lit[i]) << i;
    engine.Frames(60);
    EXPECT_EQ(Text(ss->ProgressText), "75%");
    EXPECT_FLOAT_EQ(ss->ProgressBar->fillAmount(), 0.75f);

    // The label cuts the fraction off instead of rounding: 0.999 reads 99%, so 100% appears only
    // when every good is placed.
    struct {
        float pg;
        const char* label;
    } cases[] = {{0.999f, "99%"}, {0.5f, "50%"}, {1.0f, "100%"}, {0.0f, "0%"}};
    for (const auto& c : cases) {
        ss->SetProgress(c.pg);
        EXPECT_EQ(Text(ss->ProgressText), c.label) << c.pg;
    }
}

TEST_F(SuccScreenTest, MultiplierZonesSetTheRewardLabelAndCoins) {
    SuccScreen* ss = Open(2, 5, 5);
    ASSERT_NE(ss, nullptr);
    // A zone pays zone + 2 times the amount, and any negative zone pays it once. The label shows
    // the product in dollars, and the coins are the product divided by 10, rounded down: 99 cents
    // in zone 0 make 198, shown as $1.98 and worth 19 coins.
    struct {
        int cents, zone;
        const char* multi;
        const char* label;
        int coins;
    } cases[] = {
        {250, 1, "x3", "$7.50", 75},  {250, 0, "x2", "$5.00", 50},  {250, 3, "x5", "$12.50", 125},
        {250, -1, "x1", "$2.50", 25}, {250, -5, "x1", "$2.50", 25}, {0, 2, "x4", "$0.00", 0},
        {99, 0, "x2", "$1.98", 19},
    };
    for (const auto& c : cases) {
        ss->m_cents = c.cents;
        ss->OnRewardPointEvent(c.zone);
        EXPECT_EQ(Text(ss->MutliText), c.multi) << c.zone;
        EXPECT_EQ(Text(ss->RewardCointText), c.label) << c.cents << " x zone " << c.zone;
        EXPECT_EQ(ss->GetRewardCoin(), c.coins);
    }
}

TEST_F(SuccScreenTest, EarnedAmountGrowsWithGoodsAndIsCapped) {
    GameConfig c;
    c.LevelCentsBase = 50;
    c.LevelCentsPerGood = 10;
    c.LevelCentsMax = 400;
    // Base plus 10 cents a good: 5 goods give 50 + 50 = 100. 35 goods land exactly on the cap of
    // 400, 500 goods would give 5050 and are cut to it, and a negative count is treated as no
    // goods.
    const std::pair<int, int> cases[] = {{0, 50}, {5, 100}, {20, 250}, {35, 400}, {500, 400}, {-3, 50}};
    for (auto [placed, cents] : cases) EXPECT_EQ(SuccScreen::LevelCents(placed, c), cents) << placed;
}

TEST_F(SuccScreenTest, CoinCounterWidthFollowsTheDigits) {
    SuccScreen* ss = Open(2, 5, 5);
    CoinUI* counter = ss->FlyCoins->CoinUi->GetComponent<CoinUI>();
    ASSERT_NE(counter, nullptr);
    // The widths follow 140 + 20 for each character, so 200 takes 200 and 12345 takes 240. A minus
    // sign counts as a character: -5 is as wide as a two-digit number.
    const std::pair<int, float> cases[] = {{5, 160}, {200, 200}, {12345, 240}, {-5, 180}};
    for (auto [coins, width] : cases) {
        // No frame is stepped before the checks, so both text and width have to change within the
        // balance's own notification.
        Game::User().Coins.SetValue(coins);
        EXPECT_EQ(counter->CoinNum->text(), std::to_string(coins)) << "follows the balance";
        EXPECT_FLOAT_EQ(counter->CoinNum->GetComponent<RectTransform>()->rect().width, width) << coins;
    }
}

TEST(CoinShares, AddUpToTheAmountCoinByCoin) {
    // Each coin carries the whole-number quotient and the last one takes the rest: 11 over 4 gives
    // 2, 2, 2 and 11 - 6 = 5. With fewer units than coins some carry 0, yet the last still brings
    // one. No amount or no coins gives an empty list.
    struct {
        int num, count;
        std::vector<int> shares;
    } cases[] = {
        {10, 5, {2, 2, 2, 2, 2}},
        {11, 4, {2, 2, 2, 5}},
        {7, 2, {3, 4}},
        {3, 5, {1, 1, 0, 0, 1}},
        {0, 5, {}},
        {5, 0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CoinFly::Shares(c.num, c.count), c.shares) << c.num << "/" << c.count;
}

TEST_F(SuccScreenTest, FlyingCoinsCreditTheirSharesAndSoundAtEachArrival) {
    UIBuilder canvas = UIBuilder::Canvas("Test");
    CoinUI* counter = ScreenTemplates::BuildCoinCounter(canvas, {1, 1}, {-200, -110});
    CoinFly* fly = ScreenTemplates::BuildCoinFly(canvas, counter, 5);
    int ends = 0;
    fly->onCoinFlyEnd.AddListener([&ends] { ++ends; });
    engine.Step();
    for (int num : {3, 0}) {
        Game::User().Coins.SetValue(100);
        std::vector<int> credited;
        // Added after the balance is set to 100, so the reset isn't recorded. The lambda keeps the
        // previous balance and stores differences, which turns 101, 102, 102, 102, 103 into 1, 1,
        // 0, 0, 1. A share of 0 therefore notifies as well.
        Game::User().Coins.onChanged.Add(&credited, [&credited, last = 100](const int& v) mutable {
            credited.push_back(v - last);
            last = v;
        });
        journal.Mark();
        ends = 0;
        fly->FlyCoin(num);
        // The end event is expected for an amount of 0 too; whatever waits for the flight to
        // finish must not hang when there is nothing to credit.
        ASSERT_TRUE(Until([&] { return ends == 1; }, 300)) << num;
        // The listener writes into a vector local to this round, so it has to go before the round
        // ends or the next balance change would touch a destroyed object.
        Game::User().Coins.onChanged.Remove(&credited);
        const int whooshes = journal.Sound("Whoosh 07 1");
        if (num == 3) {
            EXPECT_EQ(credited, (std::vector<int>{1, 1, 0, 0, 1}));
            EXPECT_EQ(whooshes, 5) << "shares of 0 sound too";
            EXPECT_EQ(Game::User().Coins.Value(), 103);
            EXPECT_GT(journal.Effect("Haptic MediumImpact"), 0);
        } else {
            EXPECT_TRUE(credited.empty());
            EXPECT_EQ(whooshes, 0) << "nothing to credit, nothing heard";
        }
    }
}

TEST_F(SuccScreenTest, GrantedVideoPaysClimbsByExactlyTheAmountAndLeavesWithoutInterstitial) {
    Videos(true);
    AllowInterstitials(true);
    SuccScreen* ss = Open(5, 4, 4);
    ASSERT_NE(ss, nullptr);
    // 250 cents at x3 are worth 75 coins, but the ranking further down grows by the plain 250: the
    // multiplier applies to the coins alone.
    ss->m_cents = 250;
    ss->OnRewardPointEvent(1);
    ss->PointerAni->SetEnabled(false);  // hold the pointer on x3
    UIRankYou* you = ss->UIRankYou.get();
    // Copied now because the rows are gone once the next level starts, and the comparisons at the
    // end need the starting values.
    const int rank = you->Rank, money = you->Money;
    EXPECT_EQ(rank, 2500) << "a first ranking starts from the tuning record";
    const int coins = Game::User().Coins.Value();
    ss->ClickVideo();
    ASSERT_TRUE(Until([&] { return ss->TouchMask->activeSelf(); }, 120));
    EXPECT_FALSE(ss->BtnVideo->interactable());
    EXPECT_FALSE(ss->BtnContinue->interactable());
    ASSERT_TRUE(Until([&] { return you->IsBig(); }, 600)) << "the ranking scroll starts after the coins";
    // The whole reward has been credited by the time the player's row grows, so the scroll never
    // overlaps the coin flight.
    EXPECT_EQ(Game::User().Coins.Value(), coins + 75);
    // The video is booked on the level won, 5, although the player's level has already been raised
    // to 6.
    EXPECT_EQ(Ads::Instance->LastRewardVideoLevel, 5);
    ASSERT_TRUE(Until([&] { return gp->CurrentLevel() == 6; }, 60 * 12));
    EXPECT_EQ(net->Count("ShowInterstitial"), 0) << "no interstitial after a granted video";
    // Read back through fresh values, as the screen's rows no longer exist. The default of -1
    // can't be mistaken for a real rank or amount.
    IntAttrValue stored("MoneyRank", -1), storedCents("MoneyRankCents", -1);
    stored.Init();
    storedCents.Init();
    EXPECT_EQ(storedCents.Value(), money + 250) << "the scroll adds exactly the amount";
    EXPECT_TRUE(stored.Value() == rank - 3 || stored.Value() == rank - 4) << stored.Value();
    EXPECT_EQ(SuccScreen::LoadRanking(GamePlay::Config()).first, stored.Value())
        << "the next screen starts there";
}

// Frame by frame through a climb of several places: every rival row drawn lies inside the panel,
// and the rows read their places top to bottom, the player's among them, none twice.
TEST_F(SuccScreenTest, RankingRowsStayInThePanelAndReadTheirPlaceAtEveryScrollOffset) {
    Videos(true);
    SuccScreen* ss = Open(5, 4, 4);
    ASSERT_NE(ss, nullptr);
    ss->m_cents = 400;
    ss->PointerAni->SetEnabled(false);
    UIRankYou* you = ss->UIRankYou.get();
    const int start = you->Rank;
    // The player's row stands in the panel's rows until the climb lifts it out.
    const Rect panel =
        you->transform().parent()->parent()->gameObject().GetComponent<RectTransform>()->CanvasRect();
    ss->ClickVideo();
    ASSERT_TRUE(Until([&] { return you->IsBig(); }, 600));
    int frames = 0;
    int reached = start;  // read in the loop: the rows are gone once the next level starts
    // Ends when the next level begins, or after 1200 frames so that a stuck climb can't hang the
    // run; the last check of the test tells the two apart.
    while (gp->CurrentLevel() == 5 && frames < 60 * 20) {
        reached = you->Rank;
        // The player's row is always part of the comparison, even while lifted out of the panel,
        // but only the rivals are held to the panel's bounds.
        std::vector<std::pair<float, int>> shown{{you->RowRect->CanvasRect().center().y, you->Rank}};
        for (const Ref<UIRank>& r : ss->UIRanks) {
            if (!r->gameObject().activeInHierarchy()) continue;
            const Rect row = r->RowRect->CanvasRect();
            EXPECT_TRUE(row.x >= panel.x && row.y >= panel.y && row.max().x <= panel.max().x &&
                        row.max().y <= panel.max().y)
                << "frame " << frames << ": #" << r->Rank << " at y " << row.y << " outside the panel's "
                << panel.y << ".." << panel.max().y;
            shown.emplace_back(row.center().y, r->Rank);
        }
        // Canvas y grows upwards, so descending centres list the rows from top to bottom.
        std::sort(shown.begin(), shown.end(), [](auto a, auto b) { return a.first > b.first; });
        // Strictly smaller, so one comparison catches both a wrong order and a place shown twice:
        // 2497, 2498, 2498 fails at the third row.
        for (size_t i = 1; i < shown.size(); ++i)
            ASSERT_LT(shown[i - 1].second, shown[i].second)
                << "frame " << frames << ": the row at y " << shown[i].first << " reads #" << shown[i].second
                << " under #" << shown[i - 1].second;
        engine.Step();
        ++frames;
    }
    // A better place is a smaller number: from 2500 the climb has to reach 2497 or less.
    EXPECT_LE(reached, start - 3) << "the player climbed past several rivals";
    EXPECT_EQ(gp->CurrentLevel(), 6);
}

TEST_F(SuccScreenTest, RefusedOrUnreadyVideoLeavesTheScreenAsItWas) {
    // A video that isn't ready is never shown; one that is shown but not earned counts as a show
    // and still pays nothing.
    struct {
        bool ready, earned;
        int shows;
    } cases[] = {{false, true, 0}, {true, false, 1}};
    for (const auto& c : cases) {
        Videos(c.ready, c.earned);
        SuccScreen* ss = Open(3, 4, 4);
        ASSERT_NE(ss, nullptr);
        const int before = net->Count("ShowRewardedVideo");
        const int coins = Game::User().Coins.Value();
        journal.Mark();
        ss->ClickVideo();
        engine.Frames(30);
        EXPECT_EQ(net->Count("ShowRewardedVideo") - before, c.shows);
        // The click is reported in both rounds, whether or not a video could be shown.
        EXPECT_TRUE(journal.Sent("PE_CoinReward_Click", 3) > 0);
        EXPECT_TRUE(ss->BtnVideo->interactable());
        EXPECT_FALSE(ss->TouchMask->activeSelf());
        EXPECT_EQ(Game::User().Coins.Value(), coins);
        // Leaves the result so that the next round opens its own screen.
        gp->NextLevel();
        engine.Frames(30);
    }
}

TEST_F(SuccScreenTest, ContinueShowsAnAllowedInterstitialFirstAndMovesOnEvenWhenItFails) {
    // A forbidden interstitial isn't requested. An allowed one is requested once, and the event is
    // sent only if it was really served; the failed request must still lead to level 8.
    struct {
        bool allowed, served;
        int interstitials;
        bool played;
    } cases[] = {{false, true, 0, false}, {true, true, 1, true}, {true, false, 1, false}};
    for (const auto& c : cases) {
        SuccScreen* ss = Open(7, 4, 4);
        ASSERT_NE(ss, nullptr);
        AllowInterstitials(c.allowed, c.served);
        engine.Frames(120);
        const int before = net->Count("ShowInterstitial");
        journal.Mark();
        ss->m_watchedVideo = true;  // a press of continue always clears it first
        ss->ClickNextLevel();
        ASSERT_TRUE(Until([&] { return gp->CurrentLevel() == 8; }, 120)) << c.allowed << c.served;
        EXPECT_EQ(net->Count("ShowInterstitial") - before, c.interstitials);
        EXPECT_EQ(journal.Sent("PE_SuccessPageInterstitialOnClickNext", 7) > 0, c.played);
        engine.Frames(30);
    }
}

}  // namespace
