// The skin shop in the running game: opened from the HUD into its own scene, skins put on, the
// random unlock for coins and for videos, the video coin offer, the pages, and the way back to play.
#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <set>

#include "ads/Ads.h"
#include "app/GameScenes.h"
#include "framework/RandomTools.h"
#include "gameplay/FridgeSkin.h"
#include "gameplay/GameSceneTest.h"
#include "gameplay/LevelManager.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/GameScreen.h"
#include "screens/ShopPage.h"
#include "screens/ShopScreen.h"
#include "screens/SkinPicture.h"
#include "screens/UIManager.h"
#include "screens/UIShopItem.h"
#include "support/FakeAdNetwork.h"

using namespace pw;
using namespace pw::test;

namespace {

// Runs the real game and reaches the shop the way a player does. `shop` is a raw pointer that
// holds from OpenShop until the shop's scene closes, and a test that opens the shop again must
// fetch it again.
class ShopScreenTest : public GameSceneTest {
protected:
    // The scene's own facade meets this one and removes itself.
    ShopScreenTest() {
        std::vector<FakeAdNetwork*> made;
        MakeFakeAds({Advertiser::AdMob}, {AdPlacement::ShopSkin, AdPlacement::ShopCoin}, &made);
        // One advertiser was asked for, so the list holds one network. The tests script it through
        // this pointer to serve, fail or withhold the reward.
        admob = made.at(0);
    }

    /// Boots on `level` with `coins` and the skins `unlocked` (besides 0), then opens the shop from
    /// the HUD's skin button.
    void OpenShop(int level = 1, int coins = 200, std::initializer_list<int> unlocked = {}) {
        // The profile is filled after the boot and before the click, so the shop already finds
        // these coins and skins when it starts.
        Boot(level);
        Game::User().Coins.SetValue(coins);
        for (int id : unlocked) Game::SkinManager().UnlockSkin(id);
        ClickHud("BtnSkin");
        ASSERT_TRUE(player.Until([this] { return Shop() != nullptr; })) << "the shop's scene never opened";
        player.Frames(1);  // the screen starts
        shop = Shop();
    }
    /// The shop screen of the loaded shop scene, or null.
    ShopScreen* Shop() {
        // Null while the scene is not loaded, so the tests use this both to wait for the shop to
        // open and to wait for it to be gone.
        Scene* s = engine.scenes().GetSceneByName(GameScenes::kSkin);
        if (!s) return nullptr;
        for (GameObject* root : s->GetRootGameObjects())
            if (ShopScreen* found = root->GetComponentInChildren<ShopScreen>()) return found;
        return nullptr;
    }
    // Taps the middle of the button on screen instead of calling its handler, so the input path is
    // tested too. A failed ASSERT here leaves this helper but not the test that called it.
    void Click(const Button* b) {
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->gameObject().activeInHierarchy()) << b->gameObject().name() << " is hidden";
        player.Tap(b->GetComponent<RectTransform>()->ScreenRect().center());
    }
    void ClickHud(const std::string& name) {
        Transform* t = FindDeep(UIManager::Instance->GameScreen->transform(), name);
        ASSERT_NE(t, nullptr) << name;
        // Searches below the named object as well, unlike ClickShop, which needs the button on the
        // named object itself.
        Click(t->gameObject().GetComponentInChildren<Button>());
    }
    void ClickShop(const std::string& name) {
        Transform* t = FindDeep(shop->transform(), name);
        ASSERT_NE(t, nullptr) << name;
        Click(t->gameObject().GetComponent<Button>());
    }
    // Depth first, in child order: the first match wins and null means there is none. Inactive
    // objects are searched too, so finding a name does not mean it is on show.
    static Transform* FindDeep(Transform& t, const std::string& name) {
        if (t.gameObject().name() == name) return &t;
        for (int i = 0; i < t.childCount(); ++i)
            if (Transform* f = FindDeep(*t.GetChild(i), name)) return f;
        return nullptr;
    }
    // Looks through the cells of both pages, whichever is turned up, and gives null for an id
    // without a cell.
    UIShopItem* Cell(int id) {
        for (const Ref<UIShopItem>& c : shop->items())
            if (c && c->Id() == id) return c.get();
        return nullptr;
    }
    // Keeps the order the shop returns, so comparing with a list checks the order as well as the
    // members.
    std::vector<int> CandidateIds() {
        std::vector<int> out;
        for (UIShopItem* c : shop->GetShopItemsToUnlock()) out.push_back(c->Id());
        return out;
    }
    Button* CoinButton() { return shop->CoinBuyButton.get(); }
    bool Shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }
    /// Runs frames until the random unlock has ended.
    void FinishUnlock() {
        // The limit turns an unlock that hangs into a failed test instead of an endless one.
        ASSERT_TRUE(player.Until([this] { return !shop->IsUnlocking(); }, 600))
            << "the random unlock never ended";
    }
    // When each turn of the highlight sounded, counted from the journal's last mark.
    std::vector<float> Highlights() const { return journal.SoundTimes("skin_unlock_select 1"); }

    ShopScreen* shop = nullptr;
    FakeAdNetwork* admob = nullptr;
};

TEST_F(ShopScreenTest, OpensFromTheHudAsItsOwnSceneAndMarksTheSkinInUse) {
    OpenShop(4, 200, {3, 9});
    // Changed while the shop is already open, so the frame and the preview checked below have to
    // follow from skin 0 to skin 3.
    Game::User().CoinSkin.SetValue(3);
    shop->RefreshSelect();
    EXPECT_EQ(journal.Sent("DE_Shop"), 1);
    EXPECT_EQ(journal.Sent("PE_ClickShop", 4), 1);
    EXPECT_FALSE(UIManager::Instance->gameObject().activeSelf()) << "the HUD sleeps while the shop is open";
    EXPECT_EQ(EventSystem::current()->gameObject().scene(),
              engine.scenes().GetSceneByName(GameScenes::kSkin));

    // Every cell stands for its own skin: 0..7 on page 1, 8..15 on page 2.
    std::set<int> ids;
    for (const Ref<UIShopItem>& c : shop->items()) ids.insert(c->Id());
    EXPECT_EQ(ids, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    // One cell of each kind: 0 is unlocked but not worn, 1 is locked, 3 is unlocked and worn.
    for (int id : {0, 1, 3}) {
        UIShopItem* c = Cell(id);
        EXPECT_EQ(Shown(c->SelectFrame), id == 3) << id;
        EXPECT_EQ(c->Icon->gameObject().activeSelf(), c->IsUnlock()) << id;
        EXPECT_EQ(c->LockPic->activeSelf(), !c->IsUnlock()) << id;
    }
    EXPECT_EQ(Cell(3)->Icon->skin(), 3) << "the cell's picture wears its skin";
    // The preview shows the skin in use, by name too.
    GameObject* holder = shop->ModelParents[0].get();
    player.Frames(1);
    // Exactly one child: a new preview has to replace the old one, not stand beside it.
    ASSERT_EQ(holder->transform().childCount(), 1);
    EXPECT_EQ(holder->transform().GetChild(0)->gameObject().GetComponent<SkinPicture>()->skin(), 3);
    EXPECT_EQ(shop->SkinName->text(), "Sunshine");
    EXPECT_EQ(shop->CoinText->text(), "200");
}

TEST_F(ShopScreenTest, ACellPutsOnAnUnlockedSkinAndALockedOneDoesNothing) {
    OpenShop(1, 200, {5});
    GameObject* holder = shop->ModelParents[0].get();
    const GameObject* firstPreview = &holder->transform().GetChild(0)->gameObject();
    // The rows build on each other. A click on cell 0 does nothing in the second row, where skin 0
    // is worn, but changes the skin in the fourth, because the third has put on 5.
    struct Step {
        int cell;
        int inUse;  // after the click
        bool newPreview;
    } steps[] = {{2, 0, false},  // locked: nothing
                 {0, 0, false},  // the skin in use: nothing
                 {5, 5, true},   // unlocked: put on, the preview follows
                 {0, 0, true}};
    const GameObject* preview = firstPreview;
    for (const Step& s : steps) {
        Click(Cell(s.cell)->GetComponent<Button>());
        player.Frames(1);
        EXPECT_EQ(Game::User().CoinSkin.Value(), s.inUse) << "cell " << s.cell;
        // No skin has the id -1, so a key missing from the store fails the check.
        EXPECT_EQ(PlayerPrefs::GetInt("CoinSkin", -1), s.inUse) << "written through";
        EXPECT_TRUE(Shown(Cell(s.inUse)->SelectFrame));
        ASSERT_EQ(holder->transform().childCount(), 1);
        const GameObject* now = &holder->transform().GetChild(0)->gameObject();
        // Compares the objects themselves, so a preview rebuilt for the same skin would fail too.
        EXPECT_EQ(now != preview, s.newPreview) << "cell " << s.cell;
        EXPECT_EQ(now->GetComponent<SkinPicture>()->skin(), s.inUse);
        preview = now;
    }
}

TEST_F(ShopScreenTest, CoinButtonIsInteractiveFromFiveThousandCoins) {
    OpenShop(1, 4999);
    EXPECT_FALSE(CoinButton()->interactable());
    // Only the profile is changed here. The button and the balance label have to follow by
    // themselves, without a refresh from the test.
    Game::User().Coins.SetValue(5000);
    EXPECT_TRUE(CoinButton()->interactable());
    EXPECT_EQ(shop->CoinText->text(), "5000");

    Click(CoinButton());
    FinishUnlock();
    // The price is 5000, so the smallest balance that enables the button is spent to the last
    // coin.
    EXPECT_EQ(Game::User().Coins.Value(), 0);
    EXPECT_FALSE(CoinButton()->interactable()) << "the balance's change event turns it off";
}

TEST_F(ShopScreenTest, CoinUnlockPicksALockedSkinAfterThirteenHighlightsAndPaysOnceWhenStored) {
    OpenShop(1, 6000);
    // A fixed seed gives the same winner on each run, so a failure can be repeated. The checks
    // read the winner back and do not count on a certain one.
    RandomTools::Rand().InitState(7);
    // Taken before the click, since the winner is no longer a candidate afterwards.
    const std::vector<int> candidates = CandidateIds();
    EXPECT_EQ(candidates, (std::vector<int>{2, 3, 4, 5, 6, 7})) << "skin 1 is held back up to level 5";

    journal.Mark();
    Click(CoinButton());
    EXPECT_TRUE(Shown(shop->TouchMask));
    // Which candidate carries the highlight, frame by frame, while the highlights run.
    std::vector<int> shown;
    // Steps one frame at a time so that no highlight is missed and the stored balance is looked at
    // all the way to the win.
    while (shop->IsUnlocking()) {
        // Skin 0 is worn from the start and is no candidate, so a worn skin other than 0 means the
        // winner has been stored. Until then the store must still hold the full 6000.
        if (Game::User().CoinSkin.Value() == 0) {  // no winner yet
            EXPECT_EQ(PlayerPrefs::GetInt("Coins", -1), 6000)
                << "nothing is paid before the winner is stored";
        }
        int lit = -1, count = 0;
        for (int id : candidates)
            if (Shown(Cell(id)->RandomFrame)) lit = id, ++count;
        EXPECT_LE(count, 1) << "one highlight at a time";
        // Notes a cell only when the highlight moves to it, so a highlight that lasts many frames
        // gives one entry.
        if (lit >= 0 && (shown.empty() || shown.back() != lit)) shown.push_back(lit);
        player.Frames(1);
    }
    FinishUnlock();

    const std::vector<float> times = Highlights();
    ASSERT_EQ(times.size(), 13u) << "12 turns and the last one";
    // times[k] belongs to highlight k + 1, so for k = 1 the gap between the first two sounds is
    // compared with PauseForTurn(2). Sounds can start only on a frame, hence the tolerance of one
    // and a half frames, 0.025 s.
    for (size_t k = 1; k < times.size(); ++k)
        EXPECT_NEAR(times[k] - times[k - 1], shop->PauseForTurn(static_cast<int>(k) + 1), 1.5f / 60)
            << "pause before highlight " << k + 1;
    EXPECT_LT(shop->PauseForTurn(2), shop->PauseForTurn(12)) << "the highlight slows down as it settles";
    EXPECT_FLOAT_EQ(shop->PauseForTurn(13), shop->RandomIntervalEnd);
    for (size_t k = 1; k < shown.size(); ++k) EXPECT_NE(shown[k], shown[k - 1]);

    const int won = Game::User().CoinSkin.Value();
    EXPECT_NE(std::find(candidates.begin(), candidates.end(), won), candidates.end()) << won;
    EXPECT_EQ(won, shown.back()) << "the last highlight wins";
    EXPECT_TRUE(Game::SkinManager().IsUnlock(won));
    EXPECT_EQ(Game::User().Coins.Value(), 1000);
    // 6000 less the price of 5000, checked in the store as well as in the profile.
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", -1), 1000);
    // The stored list keeps skin 0, owned from the start, and adds the winner: skin 4 would give
    // "0|4".
    EXPECT_EQ(PlayerPrefs::GetString("UnlockedSkin", ""), "0|" + std::to_string(won));
    EXPECT_EQ(PlayerPrefs::GetInt("CoinSkin", -1), won);
    EXPECT_FALSE(Cell(won)->LockPic->activeSelf());
    EXPECT_TRUE(Shown(Cell(won)->SelectFrame));
    for (int id : candidates) EXPECT_FALSE(Shown(Cell(id)->RandomFrame));
    EXPECT_FALSE(Shown(shop->TouchMask));
    EXPECT_EQ(journal.Sound("car_reward_get 1"), 1);
    EXPECT_EQ(journal.Sent("PE_Shop_CoinUnlock", 1), 1);
}

TEST_F(ShopScreenTest, CoinUnlockWithoutEnoughCoinsOrWithoutCandidateTakesNothing) {
    // The order matters, since skins unlocked by one row stay unlocked for the next. The row with
    // 4999 coins comes first, while candidates remain, so the price alone stops it. The other two
    // have coins enough and lack a candidate.
    struct Case {
        const char* name;
        int coins;
        std::vector<int> unlocked;
    } cases[] = {
        {"4999 coins", 4999, {}},
        {"only the held-back skin 1 is left", 9000, {2, 3, 4, 5, 6, 7}},
        {"every skin of the page unlocked", 9000, {1, 2, 3, 4, 5, 6, 7}},
    };
    OpenShop(1, 0);
    for (const Case& c : cases) {
        for (int id : c.unlocked) Game::SkinManager().UnlockSkin(id);
        Game::User().Coins.SetValue(c.coins);
        const std::string before = PlayerPrefs::GetString("UnlockedSkin", "");
        journal.Mark();
        // Calls the handler directly, because the button itself is out of reach here: it is not
        // interactive at 4999 coins and is hidden when the page has no candidate.
        shop->OnClickMoneyUnlockRandom();
        // Leaves time for a run to start and change something, so that the checks below mean more
        // than "not yet".
        player.Seconds(3);
        EXPECT_FALSE(shop->IsUnlocking()) << c.name;
        EXPECT_EQ(Game::User().Coins.Value(), c.coins) << c.name;
        EXPECT_EQ(PlayerPrefs::GetString("UnlockedSkin", ""), before) << c.name;
        EXPECT_EQ(journal.Sent("PE_Shop_CoinUnlock", 1), 1) << c.name << ": the click is reported";
    }
}

TEST_F(ShopScreenTest, CandidatesLeaveOutUnlockedAndHeldBackSkins) {
    // Pairs on either side of each limit: skin 1 is held back on level 5 and a candidate on 6,
    // skin 14 is held back on 9 and a candidate on 10. In the last row 9 and 13 are owned and 14
    // is held back, which leaves 8, 10, 11, 12 and 15.
    struct Case {
        int level, page;
        std::vector<int> unlocked;
        std::vector<int> candidates;
    } cases[] = {
        {5, 0, {2, 3, 4, 5, 6, 7}, {}},         {6, 0, {2, 3, 4, 5, 6, 7}, {1}},
        {9, 1, {8, 9, 10, 11, 12, 13, 15}, {}}, {10, 1, {8, 9, 10, 11, 12, 13, 15}, {14}},
        {3, 1, {9, 13}, {8, 10, 11, 12, 15}},
    };
    OpenShop(1);
    for (const Case& c : cases) {
        // The whole list is replaced for each row, starting from skin 0, so nothing unlocked for
        // an earlier row carries over.
        std::vector<int> list{0};
        list.insert(list.end(), c.unlocked.begin(), c.unlocked.end());
        Game::SkinManager().UnlockedSkin.SetValue(list);
        gp().Play(c.level);
        // Comes after the new list and the new level, because the buttons checked below must match
        // both.
        shop->SetPage(c.page);
        EXPECT_EQ(CandidateIds(), c.candidates) << "level " << c.level << ", page " << c.page;
        for (const Ref<GameObject>& b : shop->Page()->Buttons)
            EXPECT_EQ(b->activeSelf(), !c.candidates.empty()) << "level " << c.level;
    }
}

TEST_F(ShopScreenTest, TwoCandidatesAlternateAndOneIsWonAtOnce) {
    OpenShop(1, 20000, {2, 3, 4, 5});  // left on page 1: 6 and 7 (1 is held back)
    shop->OnClickMoneyUnlockRandom();
    std::vector<int> shown;
    while (shop->IsUnlocking()) {
        for (int id : {6, 7})
            if (Shown(Cell(id)->RandomFrame) && (shown.empty() || shown.back() != id)) shown.push_back(id);
        player.Frames(1);
    }
    // A highlight that stayed on the same cell would have been merged with the one before.
    // Thirteen entries therefore mean that each turn moved to the other cell.
    ASSERT_EQ(shown.size(), 13u);
    for (size_t k = 1; k < shown.size(); ++k) EXPECT_NE(shown[k], shown[k - 1]);
    const int first = Game::User().CoinSkin.Value();
    const int other = first == 6 ? 7 : 6;

    // The last one is won after one highlight and 0.2 s, without the turning sound.
    journal.Mark();
    shop->OnClickMoneyUnlockRandom();
    // Checked before any frame has run: the lone candidate lights up within the click itself.
    EXPECT_TRUE(Shown(Cell(other)->RandomFrame));
    // Half of the 0.2 s wait, so the skin must still be locked.
    player.Seconds(0.1f);
    EXPECT_FALSE(Game::SkinManager().IsUnlock(other));
    FinishUnlock();
    EXPECT_TRUE(Game::SkinManager().IsUnlock(other));
    EXPECT_EQ(Game::User().CoinSkin.Value(), other);
    EXPECT_TRUE(Highlights().empty());
    // Two unlocks at 5000 each, from 20000.
    EXPECT_EQ(Game::User().Coins.Value(), 10000);
    for (const Ref<GameObject>& b : shop->Page()->Buttons)
        EXPECT_FALSE(b->activeSelf()) << "no candidate is left: the unlock buttons go";
}

TEST_F(ShopScreenTest, VideoUnlockRunsOnlyForAnEarnedReward) {
    // Only the last row may unlock, so the list holds skin 0 alone for two rows and grows to two
    // entries in the third.
    struct Case {
        const char* name;
        bool served, rewarded, unlocks;
    } cases[] = {
        {"no video served", false, false, false},
        {"video closed early", true, false, false},
        {"reward earned", true, true, true},
    };
    OpenShop(1, 200);
    for (const Case& c : cases) {
        admob->rewarded = c.served ? FakeAdNetwork::Mode::Serve : FakeAdNetwork::Mode::Fail;
        admob->rewardEarned = c.rewarded;
        journal.Mark();
        ClickShop("BtnVideoUnlock");
        player.Frames(3);  // the answer arrives on the main loop
        EXPECT_EQ(journal.Sent("PE_Shop_VideoUnlock", 1), 1) << c.name;
        // Looked at before FinishUnlock: in the last row the run is still going, in the others it
        // must not have started.
        EXPECT_EQ(shop->IsUnlocking(), c.unlocks) << c.name;
        FinishUnlock();
        EXPECT_EQ(Game::SkinManager().UnlockedSkin.Value().size(), c.unlocks ? 2u : 1u) << c.name;
        EXPECT_EQ(Game::User().Coins.Value(), 200) << c.name << ": a video unlock costs no coins";
    }
    // This count runs over all three rows, as the journal's marks do not reset it. The row without
    // a video counts too, because the network was asked and failed.
    EXPECT_EQ(admob->Count("ShowRewardedVideo ShopSkin"), 3);
}

TEST_F(ShopScreenTest, VideoCoinsAreGrantedOnlyForAnEarnedReward) {
    OpenShop(1, 200);
    // The unrewarded video goes first, so the balance is still 200 when the reward adds its 500.
    for (bool rewarded : {false, true}) {
        admob->rewarded = FakeAdNetwork::Mode::Serve;
        admob->rewardEarned = rewarded;
        journal.Mark();
        ClickShop("BtnVideoCoins");
        player.Frames(3);
        EXPECT_EQ(Game::User().Coins.Value(), rewarded ? 700 : 200);
        EXPECT_EQ(journal.Sent("PE_Shop_CoinGet", 1), 1);
        EXPECT_EQ(shop->CoinText->text(), std::to_string(Game::User().Coins.Value()));
    }
}

TEST_F(ShopScreenTest, TabsTurnThePages) {
    OpenShop();
    ClickShop("Tab2");
    // Pages count from 0, so the second tab shows page 1.
    EXPECT_EQ(shop->pageIdx(), 1);
    EXPECT_LT(FindDeep(shop->transform(), "Tab1")->gameObject().GetComponent<CanvasGroup>()->alpha(), 1)
        << "the other tab fades";
    EXPECT_EQ(FindDeep(shop->transform(), "Tab2")->gameObject().GetComponent<CanvasGroup>()->alpha(), 1);
    EXPECT_FALSE(shop->Pages[0]->activeSelf());
    EXPECT_TRUE(shop->Pages[1]->activeSelf());
    EXPECT_EQ(CandidateIds(), (std::vector<int>{8, 9, 10, 11, 12, 13, 15}))
        << "14 is held back up to level 9";
    {
        // Catches the message about the bad page. There are pages 0 and 1, so 2 is refused and the
        // page on show must stay as it was.
        LogCapture quiet;
        shop->SetPage(2);
        EXPECT_TRUE(quiet.Contains("there is no page 2"));
    }
    EXPECT_EQ(shop->pageIdx(), 1);
    ClickShop("Tab1");
    EXPECT_EQ(shop->pageIdx(), 0);
    EXPECT_TRUE(shop->Pages[0]->activeSelf());
}

// The whole objects of every scene, counted through the hierarchy.
size_t CountObjects(Engine& engine) {
    // Goes down by child index, so objects switched off are counted too: a leftover that is merely
    // hidden still raises the total.
    size_t n = 0;
    // Held in a std::function because the lambda has to call itself.
    std::function<void(Transform&)> walk = [&](Transform& t) {
        ++n;
        for (int i = 0; i < t.childCount(); ++i) walk(*t.GetChild(i));
    };
    for (Scene* s : engine.scenes().AllScenes())
        for (GameObject* root : s->GetRootGameObjects()) walk(root->transform());
    return n;
}

template <class T>
size_t CountComponents(Engine& engine) {
    size_t n = 0;
    for (Scene* s : engine.scenes().AllScenes())
        for (GameObject* root : s->GetRootGameObjects()) {
            // A fresh list for each root, so its size is what this root adds to the sum.
            std::vector<T*> found;
            root->GetComponentsInChildren<T>(found, true);
            n += found.size();
        }
    return n;
}

TEST_F(ShopScreenTest, FiftyRoundTripsComeBackToTheSameLevelWithNothingLeftOver) {
    Boot(4);
    Game::User().Coins.SetValue(777);
    Game::SkinManager().UnlockSkin(6);
    Game::User().CoinSkin.SetValue(6);
    // One full visit: into the shop, out by its close button, then a wait until the shop is gone
    // and the level accepts play again. An ASSERT that fails in here leaves only the lambda, so
    // the loop below asks HasFailure before going on.
    const auto roundTrip = [&] {
        ClickHud("BtnSkin");
        ASSERT_TRUE(player.Until([this] { return Shop() != nullptr; }));
        player.Frames(1);
        shop = Shop();
        ClickShop("BtnClose");
        ASSERT_TRUE(player.Until([this] {
            return !Shop() && gp().IsStageReady() && gp().GameState == GameState::Gaming;
        })) << "play never resumed";
        player.Frames(2);
    };
    // Bytes that glibc's malloc has handed out and not got back.
    const auto memory = [] { return mallinfo2().uordblks; };

    // The first visit is a warm-up. What is built once and kept is already there when the figures
    // are taken, so the next 49 visits must add nothing.
    roundTrip();
    const size_t objects = CountObjects(engine);
    // The profile outlives the shop's scene. A shop that closed without removing its listeners
    // would leave some behind on each visit, and this count would climb.
    const size_t coinListeners = Game::User().Coins.onChanged.Count();
    const size_t skinListeners = Game::User().CoinSkin.onChanged.Count();
    // Marked as possibly unused because the comparison is compiled out under the address
    // sanitizer, which brings its own allocator. The allowed growth of 256 KiB comes to about 5
    // KiB for each of the 49 visits.
    [[maybe_unused]] const size_t bytes = memory();
    for (int i = 0; i < 49; ++i) {
        roundTrip();
        if (HasFailure()) return;
    }
    EXPECT_EQ(CountObjects(engine), objects);
    EXPECT_EQ(Game::User().Coins.onChanged.Count(), coinListeners);
    EXPECT_EQ(Game::User().CoinSkin.onChanged.Count(), skinListeners);
#if !defined(__SANITIZE_ADDRESS__)
    // Allocator noise stays far below what 49 leaked shops (hundreds of objects each) would hold.
    EXPECT_LT(memory(), bytes + size_t{256} * 1024) << "grew by " << (memory() - bytes) << " bytes";
#endif
    // One of each: coming back must not leave a second controller, level manager or UI registry
    // beside the first.
    EXPECT_EQ(CountComponents<LevelManager>(engine), 1u);
    EXPECT_EQ(CountComponents<GamePlay>(engine), 1u);
    EXPECT_EQ(CountComponents<UIManager>(engine), 1u);
    EXPECT_EQ(CountComponents<ShopScreen>(engine), 0u);
    EXPECT_TRUE(UIManager::Instance->gameObject().activeSelf());
    EXPECT_TRUE(UIManager::Instance->GameScreen->gameObject().activeSelf());

    // Back on the same level, rebuilt, in the same scenery, with the profile intact.
    EXPECT_EQ(gp().CurrentLevel(), 4);
    EXPECT_EQ(Game::User().LevelNum(), 4);
    EXPECT_EQ(Game::User().Coins.Value(), 777);
    EXPECT_EQ(PlayerPrefs::GetString("UnlockedSkin", ""), "0|6");
    EXPECT_NE(gp().Theme.get(), nullptr);
    LevelManager* lm = LevelManager::Instance;
    ASSERT_NE(lm->fridgeController.get(), nullptr);
    // The skin was put on before the first visit, so the rebuilt fridge has to take it from the
    // profile again.
    EXPECT_EQ(lm->fridgeController->GetComponentInParent<FridgeSkin>()->worn(), 6);
    // While the shop is open its own event system is current. If the HUD's did not take over
    // again, touches would go nowhere.
    EXPECT_EQ(EventSystem::current(), UIManager::Instance->GetComponent<EventSystem>());
}

TEST_F(ShopScreenTest, ASkinBoughtInTheShopIsWornWhenPlayResumes) {
    // Exactly the price of one unlock.
    OpenShop(2, 5000);
    Click(CoinButton());
    FinishUnlock();
    const int won = Game::User().CoinSkin.Value();
    // Skin 0 is what the fridge wears without a purchase, so a win of 0 would let the last check
    // pass for nothing.
    ASSERT_NE(won, 0);
    ClickShop("BtnClose");
    ASSERT_TRUE(player.Until([this] { return !Shop() && gp().IsStageReady(); }));
    EXPECT_EQ(gp().CurrentLevel(), 2);
    EXPECT_EQ(LevelManager::Instance->fridgeController->GetComponentInParent<FridgeSkin>()->worn(), won);
}

}  // namespace
