// The reward screens between levels: the skin reward's quarters and its offers on levels 5 and 9,
// and the coin reward's offer, tripled by video.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Templates.h"
#include "platform/store/MemoryPrefStore.h"
#include "platform/ui/Text.h"
#include "profile/SkinManager.h"
#include "screens/CoinReward.h"
#include "screens/ResultFixture.h"
#include "screens/SkinReward.h"
#include "screens/SuccScreen.h"

using namespace pw;
using namespace pw::test;

namespace {

// Adds what the skin-popup cases share: winning a level, bringing the popup up and asking what is
// on show.
class RewardScreensTest : public ResultFixture {
protected:
    /// Shows the skin popup after winning `level` (the level not raised yet) and lets it fill.
    SkinReward* ShowSkin(int level) {
        PlayLevel(level);
        gp->EnterResultState(true);
        // A Ref rather than a raw pointer is held over the frames, because the popup can close
        // itself. If it did, get() gives null, which the callers' ASSERT_NE catches before they
        // use the result.
        Ref<SkinReward> sr(ui->ShowSkinReward());
        engine.Frames(120);  // opening and fill
        return sr.get();
    }
    // An empty reference counts as hidden, and so does an object whose parent is inactive.
    static bool Shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }
};

TEST_F(RewardScreensTest, SkinProgressFillsByQuartersAndOffersOnFiveAndNine) {
    // Each win adds a quarter. 75 on level 5 makes 100, so skin 1 is offered and the stored value
    // returns to 0. On level 7 the bar also fills, but no skin is due, so the count of four wins
    // begins again. 90 on level 7 shows that an excess is dropped: 115 is stored as 0, not 15.
    struct {
        const char* note;  // with no offer: what the popup says once the bar has filled
        int stored, level;
        int after;  // stored progress afterwards
        int offer;  // skin offered, 0 for none
        bool free;  // offered without a video
        bool tap;   // with no offer: CONTINUE tapped rather than waited for
    } cases[] = {
        {"Win 3 more levels to get it!", 0, 2, 25, 0, false, false},
        {"Win 2 more levels to get it!", 25, 3, 50, 0, false, true},
        {"Win 1 more level to get it!", 50, 4, 75, 0, false, false},
        {"", 75, 5, 0, 1, true, false},
        {"Win 4 more levels to get it!", 75, 7, 0, 0, false, true},
        {"Win 4 more levels to get it!", 90, 7, 0, 0, false, false},
        {"", 75, 9, 0, 14, false, false},
    };
    for (const auto& c : cases) {
        Game::User().SkinRewardProgress.SetValue(c.stored);
        // Restarts the journal's counts. Level 7 stands in two rows, so without the mark the
        // second could pass on the event sent by the first.
        journal.Mark();
        SkinReward* sr = ShowSkin(c.level);
        EXPECT_EQ(Game::User().SkinRewardProgress.Value(), c.after) << c.stored << " on " << c.level;
        EXPECT_TRUE(journal.Sent("PE_SkinReward", c.level) > 0);
        ASSERT_NE(sr, nullptr) << "the popup stays to show the skin on " << c.level;
        // With no offer the popup still carries a skin: the one that SkinEarnedBy names for this
        // level, shown as the next to be won.
        EXPECT_EQ(sr->m_skinId, c.offer ? c.offer : SkinReward::SkinEarnedBy(c.level))
            << "the skin being earned";
        if (!c.offer) {
            EXPECT_EQ(sr->Title->text(), "NEXT SKIN");
            EXPECT_EQ(sr->Note->GetComponent<pw::Text>()->text(), c.note) << c.stored << " on " << c.level;
            EXPECT_TRUE(Shown(sr->BtnContinue));
            EXPECT_FALSE(Shown(sr->BtnNoThank) || Shown(sr->BtnFree) || Shown(sr->BtnVideo));
            // The popup is about to be destroyed, which would leave sr dangling. The Ref turns
            // false instead, so it can be asked afterwards.
            Ref<SkinReward> kept(sr);
            if (c.tap) {
                sr->OnClickContinue();
                engine.Step();
            } else {
                engine.Frames(60);
                EXPECT_TRUE(kept) << "it stays a moment after the fill";
                // Turns the hold from seconds into frames at 60 a second. The 60 frames already
                // run are extra, so the popup has a second to spare before it must be gone.
                engine.Frames(int(SkinReward::kHoldAfterFill * 60));
            }
            EXPECT_FALSE(kept) << "then it makes way by itself";
            engine.Step();
            EXPECT_NE(SuccScreen::Instance, nullptr) << "for the level-complete screen";
        } else {
            EXPECT_EQ(sr->m_skinId, c.offer);
            EXPECT_EQ(sr->ProgressText->text(), "100%");
            EXPECT_EQ(sr->Title->text(), "NEW SKIN");
            EXPECT_FALSE(Shown(sr->Note)) << "the buttons take the lower half";
            EXPECT_FALSE(Shown(sr->BtnContinue));
            // A free offer can be declined at once. A video offer holds the decline back, and the
            // 120 frames ShowSkin has run are not enough to bring it up. Another 125 frames, a
            // little over 2 s, are.
            EXPECT_EQ(Shown(sr->BtnFree), c.free);
            EXPECT_EQ(Shown(sr->BtnVideo), !c.free);
            EXPECT_EQ(Shown(sr->BtnNoThank), c.free) << "by video the decline waits 2 s";
            if (!c.free) {
                engine.Frames(125);
                EXPECT_TRUE(Shown(sr->BtnNoThank));
            }
            sr->OnClickNoThank();
            engine.Step();
        }
        // All rows play in one game, so each moves on to the next level and lets it settle before
        // the following row stores its own progress.
        gp->NextLevel();
        engine.Frames(5);
    }
}

// Goes through the popup's steps by hand because ShowSkin would run past the fill. Two frames in,
// the bar is still on its way from 25 to 50.
TEST_F(RewardScreensTest, WhileTheBarFillsThePopupNamesTheNextSkinAndHowItIsWon) {
    Game::User().SkinRewardProgress.SetValue(25);
    PlayLevel(3);
    gp->EnterResultState(true);
    Ref<SkinReward> sr(ui->ShowSkinReward());
    engine.Frames(2);
    ASSERT_TRUE(sr);
    EXPECT_EQ(sr->Title->text(), "NEXT SKIN");
    EXPECT_TRUE(Shown(sr->Note)) << "the lower half says how the skin is won";
}

TEST_F(RewardScreensTest, TakingASkinWearsItAndUnlocksItOnce) {
    Videos(true);
    // The second round takes skins the player already owns. The count of 1 in the list then shows
    // that taking a skin again adds no second entry.
    for (int round = 0; round < 2; ++round) {
        for (int level : {5, 9}) {
            Game::User().SkinRewardProgress.SetValue(75);
            // Back to skin 0 each time, so the skin found worn below was put on by this take and
            // not by the last one.
            Game::User().CoinSkin.SetValue(0);
            SkinReward* sr = ShowSkin(level);
            ASSERT_NE(sr, nullptr);
            if (level == 5)
                sr->OnClickFreeGet();
            else
                sr->OnClickGet();
            engine.Frames(10);
            EXPECT_EQ(Game::User().CoinSkin.Value(), level == 5 ? 1 : 14);
            const std::vector<int>& list = Game::SkinManager().UnlockedSkin.Value();
            EXPECT_EQ(std::count(list.begin(), list.end(), level == 5 ? 1 : 14), 1) << "round " << round;
            EXPECT_NE(SuccScreen::Instance, nullptr);
            gp->NextLevel();
            engine.Frames(5);
        }
    }
}

// The skin worn and the skin unlocked reach the store in one batch: a process killed between two
// separate writes would leave the player wearing a skin never unlocked (or one unlocked unworn).
TEST_F(RewardScreensTest, ATakenSkinIsWornAndUnlockedInOneWrite) {
    // Tags each key's last write with the number of the batch it fell in. The first batch is 0,
    // and the number rises when the outermost batch ends, so writes in two successive batches get
    // 0 and 1 and compare unequal.
    class BatchWatch : public MemoryPrefStore {
    public:
        // Both setters are watched because the skin worn is stored as an int and the list of
        // unlocked skins as a string.
        void SetInt(const std::string& key, int value) override {
            Note(key);
            MemoryPrefStore::SetInt(key, value);
        }
        void SetString(const std::string& key, const std::string& value) override {
            Note(key);
            MemoryPrefStore::SetString(key, value);
        }
        void BeginBatch() override { ++m_depth; }
        void EndBatch() override {
            // A nested batch ends without raising the number, so its writes still count as part of
            // the outer one.
            if (--m_depth == 0) ++m_batch;
        }
        /// The batch the key's last write belonged to; -1 outside any, none when never written.
        std::optional<int> BatchOf(const std::string& key) const {
            auto it = m_writes.find(key);
            return it == m_writes.end() ? std::nullopt : std::optional<int>(it->second);
        }

    private:
        void Note(const std::string& key) { m_writes[key] = m_depth > 0 ? m_batch : -1; }
        int m_depth = 0, m_batch = 0;
        std::map<std::string, int> m_writes;
    };

    Videos(true);
    Game::User().SkinRewardProgress.SetValue(75);
    Game::User().CoinSkin.SetValue(0);
    SkinReward* sr = ShowSkin(5);
    ASSERT_NE(sr, nullptr);
    auto watch = std::make_unique<BatchWatch>();
    // The engine takes ownership in the next step, so the pointer for reading the record is taken
    // first. The store is swapped in after the popup has filled, which keeps the level's own
    // writes out of the record.
    const BatchWatch* store = watch.get();
    engine.SetPrefStore(std::move(watch));
    sr->OnClickFreeGet();
    const std::optional<int> worn = store->BatchOf("CoinSkin"), unlocked = store->BatchOf("UnlockedSkin");
    ASSERT_TRUE(worn && unlocked) << "both are written";
    // Needed beside the equality check: two separate writes outside any batch would both read -1
    // and pass as equal.
    EXPECT_NE(*worn, -1) << "inside a batch";
    EXPECT_EQ(*worn, *unlocked) << "the same batch";
}

TEST_F(RewardScreensTest, CoinRewardOffersThreeHundredTripledByVideo) {
    struct {
        bool video;
        int paid;
    } cases[] = {{true, 900}, {false, 300}};
    for (const auto& c : cases) {
        Videos(true);
        PlayLevel(13);
        gp->EnterResultState(true);
        // The screen is built from its template on a canvas of the test's own, so the test also
        // has to destroy that canvas before the next case.
        UIBuilder canvas = UIBuilder::Canvas("Reward");
        CoinReward* cr =
            Instantiate(*Engine::Get().templates().Find(ScreenTemplates::kCoinReward), &canvas.transform())
                ->GetComponent<CoinReward>();
        engine.Frames(2);
        EXPECT_EQ(cr->CoinText->text(), "+300");
        EXPECT_TRUE(Shown(cr->BtnNoThank)) << "from the next frame";
        // Read before the click, since the second case starts with the 900 coins the first one
        // paid.
        const int coins = Game::User().Coins.Value();
        if (c.video)
            cr->OnClickGet();
        else
            cr->OnClickNoThank();
        ASSERT_TRUE(Until([&] { return gp->GameState == GameState::Gaming; }, 600)) << c.video;
        EXPECT_EQ(Game::User().Coins.Value(), coins + c.paid);
        Destroy(canvas.go());
        engine.Frames(5);
    }
}

// Due levels are the first one plus whole steps: 12, 16, 20 and 40, which is 12 + 7 * 4. With the
// first level at 0, level 12 would still be a whole number of steps away, so 0 has to be handled
// as a case of its own.
TEST(CoinRewardCadence, FromTheFirstLevelEveryFewLevels) {
    GameConfig c;
    c.CoinRewardFirstLevel = 12;
    c.CoinRewardEvery = 4;
    for (int level : {1, 11, 13, 15, 17}) EXPECT_FALSE(CoinReward::IsDue(level, c)) << level;
    for (int level : {12, 16, 20, 40}) EXPECT_TRUE(CoinReward::IsDue(level, c)) << level;
    c.CoinRewardFirstLevel = 0;
    EXPECT_FALSE(CoinReward::IsDue(12, c)) << "0 turns it off";
}

}  // namespace
