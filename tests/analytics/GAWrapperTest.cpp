// The analytics catalogue: each operation sends exactly its row's event (EventCatalogue.cpp);
// start-up order, the rewarded-video timers with pause and resume, the remote values with their
// defaults, and the local and remote A/B bookkeeping.
#include "analytics/GAWrapper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string_view>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

#include "analytics/EventCatalogue.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/sdk/AnalyticsSdkStandIn.h"
#include "platform/sdk/RemoteConfigStandIn.h"
#include "platform/store/PlayerPrefs.h"
#include "support/TempDir.h"

using namespace pw;

namespace {

class GAWrapperTest : public ::testing::Test {
protected:
    GAWrapperTest() {
        auto standIn =
            std::make_unique<AnalyticsSdkStandIn>(AnalyticsQueue::Open({}), [this] { return clockMs; });
        // Taken before the move, which leaves the local pointer null.
        sdk = standIn.get();
        engine.SetAnalytics(std::move(standIn));
    }
    // The instance is usable as soon as the component has been added, without running a frame.
    // Call it once per test, since a second component destroys its own object.
    GAWrapper& Start() {
        GameObject::Create("GAWrapper")->AddComponent<GAWrapper>();
        return *GAWrapper::Instance;
    }
    // Returns a copy, so a list taken before a call does not change when that call sends an event.
    std::vector<AnalyticsEvent> Events() const { return sdk->queue()->Events(); }
    /// Remote values that are ready, from `values`.
    void Remote(std::map<std::string, std::string> values) {
        remote = std::move(values);
        // The first function says the values are ready, the second looks up one key. The lookup
        // goes to the fixture's map each time, so a test can edit remote later without installing
        // the source again.
        sdk->SetRemoteSource({[] { return true; },
                              [this](const std::string& k) -> std::optional<std::string> {
                                  auto it = remote.find(k);
                                  // A missing key is reported as no value, which is not the same
                                  // as an empty text: for Level_AB the first means group A and the
                                  // second group B.
                                  if (it == remote.end()) return std::nullopt;
                                  return it->second;
                              }});
    }

    // Declared before the engine so that it is already capturing when the engine is built and
    // still there when the engine is torn down.
    LogCapture log;
    Engine engine;
    AnalyticsSdkStandIn* sdk = nullptr;
    int64_t clockMs = 1000;
    std::map<std::string, std::string> remote;
};

// The arguments every operation is called with; the catalogue's row, filled with the same, is the
// event it must send.
struct Sample {
    // The numbers all differ, so swapped arguments are noticed: PE_ResetClickCount with level and
    // count exchanged would send 7 where 2 belongs.
    int L = 7;
    std::string A = "admob";
    bool yes = true;
    int count = 2;
    int id = 3;
    int color = 5;
    int dead = 4;
    int amount = 150;
    std::string data = "ad_network=TikTok";
    std::string minigame = "maze";
    std::string event = "ads:config:remote:ok";

    // The argument named `param` in a row, as the row reads it.
    std::string Text(std::string_view param) const {
        // The names are those in the rows' parameter lists. Some share a value, such as id and
        // car, and the calls in the table below must pass the same field, or the expected event
        // will not match.
        if (param == "L") return std::to_string(L);
        if (param == "A") return A;
        if (param == "b" || param == "timeout") return yes ? "true" : "false";
        if (param == "count") return std::to_string(count);
        if (param == "id" || param == "car") return std::to_string(id);
        if (param == "color") return std::to_string(color);
        if (param == "dead") return std::to_string(dead);
        if (param == "coin" || param == "cost") return std::to_string(amount);
        if (param == "data") return data;
        if (param == "minigame") return minigame;
        if (param == "event") return event;
        // A non-fatal failure, because gtest's fatal ones cannot be used in a function that
        // returns a value. A row with a new parameter name needs a line above.
        ADD_FAILURE() << "no sample for the argument " << param;
        return "";
    }
    // Cuts the parameter list at each comma and blank. For "A, L" the first round adds admob and
    // leaves "L"; the second finds no comma, adds 7 and ends the loop. An empty list gives no
    // arguments, so the size of the result is also the row's arity.
    std::vector<std::string> Args(const CatalogueRow& row) const {
        std::vector<std::string> out;
        std::string_view params = row.params;
        while (!params.empty()) {
            const size_t comma = params.find(", ");
            out.push_back(Text(params.substr(0, comma)));
            // The check for npos is needed because npos + 2 wraps round to 1: "id" would then
            // leave "d" to be read as another parameter.
            params = comma == std::string_view::npos ? std::string_view() : params.substr(comma + 2);
        }
        return out;
    }
};

// One operation as the test calls it. The arity is part of the key because names are overloaded:
// Ad_Inter_Show_Times exists with one argument and with two.
struct Call {
    const char* op;
    size_t arity;
    void (*call)(GAWrapper&, const Sample&);
};

// How each operation is called with the sample's arguments.
const std::vector<Call>& Calls() {
    using G = GAWrapper;
    // Built once and shared, so iterators from separate calls of this function belong to the same
    // vector. The search in the test below depends on that. A new catalogue row needs an entry
    // here too.
    static const std::vector<Call> calls = {
        {"OnProgressionStart", 1, [](G& g, const Sample& s) { g.OnProgressionStart(s.L); }},
        {"PE_StartGameTimes", 1, [](G& g, const Sample& s) { g.PE_StartGameTimes(s.L); }},
        {"PE_StartGamePeople", 1, [](G& g, const Sample& s) { g.PE_StartGamePeople(s.L); }},
        {"PE_CompleteGamePeople", 1, [](G& g, const Sample& s) { g.PE_CompleteGamePeople(s.L); }},
        {"OnProgressionComplete", 1, [](G& g, const Sample& s) { g.OnProgressionComplete(s.L); }},
        {"PE_ResetClickCount", 2, [](G& g, const Sample& s) { g.PE_ResetClickCount(s.L, s.count); }},
        {"PE_FailGameTimes", 1, [](G& g, const Sample& s) { g.PE_FailGameTimes(s.L); }},
        {"PE_FailGamePeople", 1, [](G& g, const Sample& s) { g.PE_FailGamePeople(s.L); }},
        {"OnProgressionFailScore", 1, [](G& g, const Sample& s) { g.OnProgressionFailScore(s.L); }},
        {"DE_Enter", 0, [](G& g, const Sample&) { g.DE_Enter(); }},
        {"PE_Click_Undo", 1, [](G& g, const Sample& s) { g.PE_Click_Undo(s.L); }},
        {"PE_Click_NextLevel", 1, [](G& g, const Sample& s) { g.PE_Click_NextLevel(s.L); }},
        {"DE_Shop", 0, [](G& g, const Sample&) { g.DE_Shop(); }},
        {"PE_ClickShop", 1, [](G& g, const Sample& s) { g.PE_ClickShop(s.L); }},
        {"PE_ResetClick", 1, [](G& g, const Sample& s) { g.PE_ResetClick(s.L); }},
        {"PE_CompleteReplaypageTimes", 1, [](G& g, const Sample& s) { g.PE_CompleteReplaypageTimes(s.L); }},
        {"PE_SkipClick", 1, [](G& g, const Sample& s) { g.PE_SkipClick(s.L); }},
        {"PE_ClickNext", 1, [](G& g, const Sample& s) { g.PE_ClickNext(s.L); }},
        {"PE_CoinReward_Click", 1, [](G& g, const Sample& s) { g.PE_CoinReward_Click(s.L); }},
        {"PE_SuccessPageInterstitialOnClickNext", 1,
         [](G& g, const Sample& s) { g.PE_SuccessPageInterstitialOnClickNext(s.L); }},
        {"PE_ShowReviveScreen_Times", 1, [](G& g, const Sample& s) { g.PE_ShowReviveScreen_Times(s.L); }},
        {"PE_ShowReviveScreen_People", 1, [](G& g, const Sample& s) { g.PE_ShowReviveScreen_People(s.L); }},
        {"PE_FailScreen_Retry", 1, [](G& g, const Sample& s) { g.PE_FailScreen_Retry(s.L); }},
        {"PE_VideoReviveClick", 2, [](G& g, const Sample& s) { g.PE_VideoReviveClick(s.yes, s.L); }},
        {"PE_VideoRevive", 1, [](G& g, const Sample& s) { g.PE_VideoRevive(s.L); }},
        {"RE_VideRevive", 0, [](G& g, const Sample&) { g.RE_VideRevive(); }},
        {"PE_FailScreen_Restart", 1, [](G& g, const Sample& s) { g.PE_FailScreen_Restart(s.L); }},
        {"PE_ClickRetryTimes", 1, [](G& g, const Sample& s) { g.PE_ClickRetryTimes(s.L); }},
        {"PE_ClickRetryPeople", 1, [](G& g, const Sample& s) { g.PE_ClickRetryPeople(s.L); }},
        {"PE_FailScreen_Skip", 1, [](G& g, const Sample& s) { g.PE_FailScreen_Skip(s.L); }},
        {"PE_FailPageInterstitialOnClickRestart", 1,
         [](G& g, const Sample& s) { g.PE_FailPageInterstitialOnClickRestart(s.L); }},
        {"PE_SkinReward", 1, [](G& g, const Sample& s) { g.PE_SkinReward(s.L); }},
        {"PE_SkinReward_Click", 1, [](G& g, const Sample& s) { g.PE_SkinReward_Click(s.L); }},
        {"PE_CarSkinClick", 1, [](G& g, const Sample& s) { g.PE_CarSkinClick(s.L); }},
        {"PE_GoldClick", 1, [](G& g, const Sample& s) { g.PE_GoldClick(s.L); }},
        {"PE_Shop_VideoUnlock", 1, [](G& g, const Sample& s) { g.PE_Shop_VideoUnlock(s.L); }},
        {"PE_Shop_CoinUnlock", 1, [](G& g, const Sample& s) { g.PE_Shop_CoinUnlock(s.L); }},
        {"PE_Shop_CoinGet", 1, [](G& g, const Sample& s) { g.PE_Shop_CoinGet(s.L); }},
        {"DE_Sound", 0, [](G& g, const Sample&) { g.DE_Sound(); }},
        {"DE_Vibrate", 0, [](G& g, const Sample&) { g.DE_Vibrate(); }},
        {"DE_PushEnter", 0, [](G& g, const Sample&) { g.DE_PushEnter(); }},
        {"DE_Tenjin", 1, [](G& g, const Sample& s) { g.DE_Tenjin(s.data); }},
        {"Ad_Banner_Req_Times", 0, [](G& g, const Sample&) { g.Ad_Banner_Req_Times(); }},
        {"Ad_Banner_Loaded_Times", 1, [](G& g, const Sample& s) { g.Ad_Banner_Loaded_Times(s.A); }},
        {"Ad_Banner_Show_Times", 1, [](G& g, const Sample& s) { g.Ad_Banner_Show_Times(s.A); }},
        {"Ad_Banner_Click_Times", 1, [](G& g, const Sample& s) { g.Ad_Banner_Click_Times(s.A); }},
        {"Ad_Inter_Req_Times", 0, [](G& g, const Sample&) { g.Ad_Inter_Req_Times(); }},
        {"Ad_Inter_Loaded_Times", 1, [](G& g, const Sample& s) { g.Ad_Inter_Loaded_Times(s.A); }},
        {"Ad_Inter_Show_Times", 1, [](G& g, const Sample& s) { g.Ad_Inter_Show_Times(s.A); }},
        {"Ad_Reward_Req_Times", 0, [](G& g, const Sample&) { g.Ad_Reward_Req_Times(); }},
        {"Ad_Reward_Loaded_Times", 1, [](G& g, const Sample& s) { g.Ad_Reward_Loaded_Times(s.A); }},
        {"Ad_Reward_Show_Times", 1, [](G& g, const Sample& s) { g.Ad_Reward_Show_Times(s.A); }},
        {"NewDesignEvent", 1, [](G& g, const Sample& s) { g.NewDesignEvent(s.event); }},
        {"Ad_Inter_Show_Times", 2, [](G& g, const Sample& s) { g.Ad_Inter_Show_Times(s.A, s.L); }},
        {"Ad_Inter_Click_Times", 1, [](G& g, const Sample& s) { g.Ad_Inter_Click_Times(s.A); }},
        {"Ad_Reward_Click_Times", 1, [](G& g, const Sample& s) { g.Ad_Reward_Click_Times(s.A); }},
        {"DE_ShopRandom", 0, [](G& g, const Sample&) { g.DE_ShopRandom(); }},
        {"DE_ShopSelect", 1, [](G& g, const Sample& s) { g.DE_ShopSelect(s.id); }},
        {"HomePageGamePageLevelRepeatDead", 2,
         [](G& g, const Sample& s) { g.HomePageGamePageLevelRepeatDead(s.L, s.dead); }},
        {"OnUserEnterMainPageClickButtonDesignEvent", 0,
         [](G& g, const Sample&) { g.OnUserEnterMainPageClickButtonDesignEvent(); }},
        {"OnProgressionClickNextLevel", 1, [](G& g, const Sample& s) { g.OnProgressionClickNextLevel(s.L); }},
        {"PE_RankPage", 1, [](G& g, const Sample& s) { g.PE_RankPage(s.L); }},
        {"PE_ShopGetCar", 1, [](G& g, const Sample& s) { g.PE_ShopGetCar(s.id); }},
        {"PE_ShopGetControl", 1, [](G& g, const Sample& s) { g.PE_ShopGetControl(s.id); }},
        {"PE_ShopGetColor", 2, [](G& g, const Sample& s) { g.PE_ShopGetColor(s.id, s.color); }},
        {"Guide1_Straight", 0, [](G& g, const Sample&) { g.Guide1_Straight(); }},
        {"Guide2_Right", 0, [](G& g, const Sample&) { g.Guide2_Right(); }},
        {"Guide3_Left", 0, [](G& g, const Sample&) { g.Guide3_Left(); }},
        {"Guide4_Shift", 0, [](G& g, const Sample&) { g.Guide4_Shift(); }},
        {"Guide5_Revers", 0, [](G& g, const Sample&) { g.Guide5_Revers(); }},
        {"PE_StartMiniGameTimes", 2, [](G& g, const Sample& s) { g.PE_StartMiniGameTimes(s.L, s.minigame); }},
        {"PE_HeartHitTimes", 1, [](G& g, const Sample& s) { g.PE_HeartHitTimes(s.L); }},
        {"PE_UndoClick", 1, [](G& g, const Sample& s) { g.PE_UndoClick(s.L); }},
        {"PE_SkinRewardClick", 2, [](G& g, const Sample& s) { g.PE_SkinRewardClick(s.yes, s.L); }},
        {"PE_SKinRewardGet", 1, [](G& g, const Sample& s) { g.PE_SKinRewardGet(s.L); }},
        {"PE_CoinReviveClick", 2, [](G& g, const Sample& s) { g.PE_CoinReviveClick(s.yes, s.L); }},
        {"PE_CoinReive", 1, [](G& g, const Sample& s) { g.PE_CoinReive(s.L); }},
        {"PE_DoubleCoinClick", 2, [](G& g, const Sample& s) { g.PE_DoubleCoinClick(s.yes, s.L); }},
        {"PE_TreasureClick", 2, [](G& g, const Sample& s) { g.PE_TreasureClick(s.yes, s.L); }},
        {"PE_DoubleCoinGet", 1, [](G& g, const Sample& s) { g.PE_DoubleCoinGet(s.L); }},
        {"PE_TreasureGet", 1, [](G& g, const Sample& s) { g.PE_TreasureGet(s.L); }},
        {"PE_Skip", 1, [](G& g, const Sample& s) { g.PE_Skip(s.L); }},
        {"PE_ReviveTimeClick", 2, [](G& g, const Sample& s) { g.PE_ReviveTimeClick(s.yes, s.L); }},
        {"PE_ReviveTime", 1, [](G& g, const Sample& s) { g.PE_ReviveTime(s.L); }},
        {"PE_ChallengeFail", 2, [](G& g, const Sample& s) { g.PE_ChallengeFail(s.L, s.yes); }},
        {"RE_ShopGoldBuySteerWheel", 2,
         [](G& g, const Sample& s) { g.RE_ShopGoldBuySteerWheel(s.id, s.amount); }},
        {"RE_ShopVideoGotSteerWheel", 1, [](G& g, const Sample& s) { g.RE_ShopVideoGotSteerWheel(s.id); }},
        {"RE_ShopVideoGotCar", 1, [](G& g, const Sample& s) { g.RE_ShopVideoGotCar(s.id); }},
        {"RE_ShopVideoGotColor", 2, [](G& g, const Sample& s) { g.RE_ShopVideoGotColor(s.id, s.color); }},
        {"RE_ShopBuySkin", 2, [](G& g, const Sample& s) { g.RE_ShopBuySkin(s.id, s.amount); }},
        {"RE_VideoSkin", 0, [](G& g, const Sample&) { g.RE_VideoSkin(); }},
        {"RE_TimeRevive", 0, [](G& g, const Sample&) { g.RE_TimeRevive(); }},
        {"RE_VideoDoubleCoin", 0, [](G& g, const Sample&) { g.RE_VideoDoubleCoin(); }},
        {"RE_VideoTwoKey", 0, [](G& g, const Sample&) { g.RE_VideoTwoKey(); }},
        {"RE_ShopVideoSkin", 0, [](G& g, const Sample&) { g.RE_ShopVideoSkin(); }},
        {"RE_CoinRevive", 0, [](G& g, const Sample&) { g.RE_CoinRevive(); }},
        {"RE_VideoSkip", 0, [](G& g, const Sample&) { g.RE_VideoSkip(); }},
    };
    return calls;
}

const char* KindName(CatalogueRow::Kind k) {
    using K = CatalogueRow::Kind;
    return k == K::Progression ? "progression" : k == K::Design ? "design" : "resource";
}
const char* StatusName(CatalogueRow::Status s) {
    // Indexed by the enum's number, so the order must match the declaration of Status. The first
    // text stands for a row without a status.
    constexpr const char* kNames[] = {"", "Start", "Complete", "Fail", "Source", "Sink"};
    return kNames[static_cast<int>(s)];
}

// Checks both directions. Each catalogue row must have a call here that sends exactly the event
// the row describes, and the final count shows that no call is left without a row.
TEST_F(GAWrapperTest, EveryOperationSendsExactlyItsRow) {
    GAWrapper& ga = Start();
    std::set<std::string> called;
    for (const CatalogueRow& row : Catalogue()) {
        // Name and arity together, such as Ad_Inter_Show_Times/2, keep overloads apart in the set.
        const std::string op = std::string(row.name) + "/" + std::to_string(Sample().Args(row).size());
        const auto call = std::find_if(Calls().begin(), Calls().end(), [&](const Call& c) {
            // Converting one side to std::string makes this compare the text and not the addresses
            // of two character arrays.
            return row.name == std::string(c.op) && c.arity == Sample().Args(row).size();
        });
        // Fatal, because the iterator is used below and must not be the end of the table.
        ASSERT_NE(call, Calls().end()) << op << " has a row but no call in this test";
        called.insert(op);
        // Both values are needed for rows with a choice, such as video or no. Other rows simply
        // send the same event a second time, which must still count as one new event per call.
        for (const bool yes : {true, false}) {
            Sample sample;
            sample.yes = yes;
            const size_t before = Events().size();
            call->call(ga, sample);
            const std::vector<AnalyticsEvent> after = Events();
            ASSERT_EQ(after.size(), before + 1) << op << " must send exactly one event";
            const AnalyticsEvent& e = after.back();
            // The expectation is filled from the same row, so a mistake in the filling itself
            // could pass here. The next test therefore compares against events written out by
            // hand.
            const CatalogueEvent want = FillCatalogueRow(row, sample.Args(row));
            EXPECT_EQ(e.kind, KindName(row.kind)) << op;
            EXPECT_EQ(e.status, StatusName(row.status)) << op;
            EXPECT_EQ(e.texts, want.texts) << op;
            EXPECT_EQ(e.value, want.value) << op;
            EXPECT_EQ(e.session, sdk->session()) << op;
        }
    }
    EXPECT_EQ(called.size(), Calls().size()) << "every call of this test has its row in the catalogue";
}

// The wire form of the rows' notation, spelled out: a level, an argument inside a text, a choice,
// a score and an amount.
TEST_F(GAWrapperTest, RowsFillToTheseEvents) {
    GAWrapper& ga = Start();
    ga.PE_VideoReviveClick(true, 12);
    ga.PE_VideoReviveClick(false, 12);
    // The level comes before the network although it is the second argument, and the blank in the
    // name is kept.
    GAWrapper::Ad_Inter_Show_Times("fb ad", 9);
    ga.RE_ShopBuySkin(4, 300);
    ga.PE_SkipClick(6);
    // A colon inside the argument is passed through as it is.
    ga.DE_Tenjin("a:b");
    // A count of zero is still sent as the text 0, and the event carries no value.
    ga.PE_ResetClickCount(8, 0);
    const std::vector<AnalyticsEvent> e = Events();
    ASSERT_EQ(e.size(), 7u);
    EXPECT_EQ(e[0].texts, (std::vector<std::string>{"Continue_get", "video", "12"}));
    EXPECT_EQ(e[1].texts, (std::vector<std::string>{"Continue_get", "no", "12"}));
    EXPECT_EQ(e[2].texts, (std::vector<std::string>{"inter:show:9:fb ad"}));
    EXPECT_EQ(e[3].status, "Sink");
    EXPECT_EQ(e[3].texts, (std::vector<std::string>{"gold", "skin", "skin_4"}));
    EXPECT_EQ(e[3].value, 300);
    EXPECT_EQ(e[4].texts, (std::vector<std::string>{"skip_get", "rewardVideo", "people"}));
    // Here the level travels as the event's value and not as one of its texts.
    EXPECT_EQ(e[4].value, 6);
    EXPECT_EQ(e[5].texts, (std::vector<std::string>{"tenjin:a:b"}));
    EXPECT_EQ(e[6].texts, (std::vector<std::string>{"continuePage2", "0", "8"}));
    EXPECT_EQ(e[6].value, std::nullopt);
}

TEST_F(GAWrapperTest, StartUpRunsInOrderAndASecondCatalogueRemovesItself) {
    EXPECT_FALSE(GAWrapper::Inited());
    GAWrapper& ga = Start();
    EXPECT_TRUE(GAWrapper::Inited());
    EXPECT_TRUE(sdk->IsInitialized());
    EXPECT_TRUE(log.Contains("onCommandCenterUpdate"));
    EXPECT_TRUE(log.Contains("IsCommandCenterReady false")) << "the remote values are not ready at start";
    // The group is stored and reported as the custom dimension of every later event.
    ASSERT_TRUE(PlayerPrefs::HasKey("ABTest"));
    // Group 0 is level-a and any other number level-b. The key was asserted above, so the -1
    // fallback cannot decide the result.
    EXPECT_EQ(sdk->customDimension01(), PlayerPrefs::GetInt("ABTest", -1) == 0 ? "level-a" : "level-b");
    // With no answer stored from an earlier run, the last remote answer counts as A.
    EXPECT_TRUE(ga.IsLastRemoteABTest_A.Value());
    ga.DE_Enter();
    EXPECT_EQ(Events().back().dimension, sdk->customDimension01());

    // A marker on the first catalogue: if the second copy replaced it or reset its state, the text
    // would be lost.
    ga.currentRewardedVideoPlacement = "kept";
    // Held through a Ref, which reads as null once the object is destroyed; a plain pointer could
    // not show that.
    Ref<GameObject> second(GameObject::Create("GAWrapper 2"));
    second->AddComponent<GAWrapper>();
    engine.FlushDestroyed();
    EXPECT_EQ(GAWrapper::Instance, &ga);
    EXPECT_EQ(ga.currentRewardedVideoPlacement, "kept");
    EXPECT_EQ(second.get(), nullptr) << "the second copy destroys its own object";
}

TEST_F(GAWrapperTest, RewardTimerCountsOnlyWhileTheAppIsInTheForeground) {
    GAWrapper& ga = Start();
    // With no rewarded video running, pausing leaves every timer alone.
    sdk->StartTimer("other");
    // The unrelated timer runs on through the pause, so all 500 ms are counted.
    engine.SetApplicationPaused(true);
    clockMs += 500;
    engine.SetApplicationPaused(false);
    EXPECT_EQ(sdk->StopTimer("other"), 500);

    ga.StartRewardTimer("ca-app-pub/rewarded");
    EXPECT_EQ(ga.currentRewardedVideoPlacement, "ca-app-pub/rewarded");
    clockMs += 1200;
    engine.SetApplicationPaused(true);
    clockMs += 30000;  // in the background
    engine.SetApplicationPaused(false);
    clockMs += 800;
    // 1200 ms before the pause and 800 ms after it give 2000; the 30000 ms in the background are
    // left out.
    EXPECT_EQ(ga.StopRewardTimer("ca-app-pub/rewarded"), 2000);
    // Clearing the placement matters because it is what tells a later pause that no rewarded video
    // is running.
    EXPECT_EQ(ga.currentRewardedVideoPlacement, "");
    EXPECT_EQ(ga.StopRewardTimer("ca-app-pub/rewarded"), 0) << "a stopped timer is forgotten";
}

TEST_F(GAWrapperTest, RemoteValuesFallBackToTheirDefaults) {
    Start();
    // Not fetched yet (no network at first start): every default.
    EXPECT_TRUE(GAWrapper::ShowAd());
    EXPECT_EQ(GAWrapper::InterstitialRuler(), 0);
    EXPECT_EQ(GAWrapper::InterstitialStartLevel(), 3);
    EXPECT_EQ(GAWrapper::InterstitialInterval(), 15);
    EXPECT_EQ(GAWrapper::InterstitialLevel(), 1);
    EXPECT_FALSE(GAWrapper::IsShowUIBanner());
    EXPECT_EQ(GAWrapper::InterstitialOrderRuler(), 0);
    EXPECT_EQ(GAWrapper::revive_ruler(), 0);

    struct Case {
        const char* key;
        const char* text;  // null: the key is missing
        // Flags are converted to int so that they fit into the same table as the numbers.
        std::function<int()> read;
        int want;
    };
    // Numbers must be whole and fit an int: 7.5, abc, an empty text and 99999999999 all fall back
    // to 15, while surrounding blanks and a sign are accepted. The flags differ: show_ad is on for
    // 2 as well as by default, but banner is on for 1 and off for 2.
    const std::vector<Case> cases = {
        {"show_ad", "2", [] { return int(GAWrapper::ShowAd()); }, 1},
        {"show_ad", "0", [] { return int(GAWrapper::ShowAd()); }, 0},
        {"banner", "2", [] { return int(GAWrapper::IsShowUIBanner()); }, 0},
        {"banner", "1", [] { return int(GAWrapper::IsShowUIBanner()); }, 1},
        {"in_interval", "7.5", [] { return GAWrapper::InterstitialInterval(); }, 15},
        {"in_interval", "abc", [] { return GAWrapper::InterstitialInterval(); }, 15},
        {"in_interval", "", [] { return GAWrapper::InterstitialInterval(); }, 15},
        {"in_interval", "99999999999", [] { return GAWrapper::InterstitialInterval(); }, 15},
        {"in_interval", " 30 ", [] { return GAWrapper::InterstitialInterval(); }, 30},
        {"in_interval", nullptr, [] { return GAWrapper::InterstitialInterval(); }, 15},
        {"in_startlv", "-2", [] { return GAWrapper::InterstitialStartLevel(); }, -2},
        {"in_ruler", "1", [] { return GAWrapper::InterstitialRuler(); }, 1},
        {"in_played", "+4", [] { return GAWrapper::InterstitialLevel(); }, 4},
        {"in_order", "2", [] { return GAWrapper::InterstitialOrderRuler(); }, 2},
        {"revive_ruler", "3", [] { return GAWrapper::revive_ruler(); }, 3},
    };
    for (const Case& c : cases) {
        std::map<std::string, std::string> values;
        // A null text leaves the key out altogether, so a missing key and an empty value remain
        // two separate cases.
        if (c.text) values[c.key] = c.text;
        Remote(values);
        EXPECT_EQ(c.read(), c.want) << c.key << " = " << (c.text ? c.text : "(missing)");
    }
    // Read afresh on every access: a change on the service shows at the next read.
    Remote({{"in_startlv", "5"}});
    EXPECT_EQ(GAWrapper::InterstitialStartLevel(), 5);
    // Changes the map behind the installed source without calling Remote again; a cached value
    // would still give 5.
    remote["in_startlv"] = "6";
    EXPECT_EQ(GAWrapper::InterstitialStartLevel(), 6);
}

TEST_F(GAWrapperTest, RemoteValuesComeFromTheGamesRemoteConfigurationService) {
    test::TempDir dir;
    // Each value differs from its default (42 against 15, off against on, B against A), so it is
    // clear at which point the service's values take effect.
    std::ofstream(dir / "remote.json") << R"({"in_interval": "42", "show_ad": "0", "Level_AB": "B"})";
    auto rc = std::make_unique<RemoteConfigStandIn>(
        RemoteConfigStandIn::Options{.source = (dir / "remote.json").string()});
    // Taken before ownership moves to the engine. The object itself stays where it is, so the
    // reference remains valid.
    RemoteConfig& service = *rc;
    // Set before Start, so that the component finds the service during its start-up.
    engine.SetRemoteConfig(std::move(rc));
    GAWrapper& ga = Start();
    // Counts the handler's runs by its log line, matching the whole line.
    const auto told = [&] {
        int n = 0;
        for (const std::string& line : log.Lines()) n += line == "onCommandCenterUpdate";
        return n;
    };
    EXPECT_EQ(told(), 1) << "start-up calls the handler once";
    EXPECT_EQ(GAWrapper::InterstitialInterval(), 15) << "nothing fetched yet";
    EXPECT_TRUE(ga.IsRemoteABTest_A());

    bool activated = false;
    // Activation is requested only from the fetch's completion, since fetched values are not
    // visible until they are activated.
    service.FetchAsync([&](TaskOutcome) { service.ActivateAsync([&](bool) { activated = true; }); });
    // Each round steps the engine and gives the fetch a little real time. The limit of 600 rounds
    // turns a fetch that never finishes into a failed assertion and not an endless loop.
    for (int i = 0; i < 600 && !activated; ++i) {
        engine.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(activated);
    EXPECT_EQ(told(), 2) << "the activation is announced through the SDK";
    EXPECT_EQ(GAWrapper::InterstitialInterval(), 42);
    EXPECT_FALSE(GAWrapper::ShowAd());
    EXPECT_EQ(GAWrapper::InterstitialStartLevel(), 3) << "a key the service does not have keeps its default";
    EXPECT_FALSE(ga.IsRemoteABTest_A());
}

TEST_F(GAWrapperTest, AnUnparsableRemoteValueIsLoggedOncePerText) {
    Start();
    Remote({{"in_interval", "7.5"}});
    // The values are read afresh each time, so without a memory of what was already reported each
    // of the three reads would log the same line.
    for (int i = 0; i < 3; ++i) GAWrapper::InterstitialInterval();
    int said = 0;
    for (const std::string& line : log.Lines())
        said += line.find("\"in_interval\" is \"7.5\"") != std::string::npos;
    EXPECT_EQ(said, 1);
}

TEST_F(GAWrapperTest, RemoteLevelSwitchIsAnsweredAndRemembered) {
    GAWrapper& ga = Start();
    // Start has already loaded this setting as true, so writing the store alone changes nothing;
    // Init has to read it again.
    PlayerPrefs::SetInt("IsLastRemoteABTest_A", 0);
    ga.IsLastRemoteABTest_A.Init();
    EXPECT_FALSE(ga.IsRemoteABTest_A()) << "not ready: the last known answer";

    struct Case {
        const char* text;  // null: the key is missing
        bool wantA;
    };
    // Only the letter A in either case, or a missing key, means A; an empty text and aa both mean
    // B. Returning to A at the end shows that the stored answer is also changed back from 0 to 1.
    for (const Case& c : std::vector<Case>{{"A", true},
                                           {"a", true},
                                           {nullptr, true},
                                           {"b", false},
                                           {"", false},
                                           {"aa", false},
                                           {"A", true}}) {
        std::map<std::string, std::string> values;
        if (c.text) values["Level_AB"] = c.text;
        Remote(values);
        EXPECT_EQ(ga.IsRemoteABTest_A(), c.wantA) << (c.text ? c.text : "(missing)");
        // The fallback of -1 matches neither answer, so a value that was never stored fails.
        EXPECT_EQ(PlayerPrefs::GetInt("IsLastRemoteABTest_A", -1), c.wantA ? 1 : 0) << "the answer is stored";
    }
    Remote({{"Level_AB", "b"}});
    ga.IsRemoteABTest_A();
    // An empty source makes the values not ready again. The last answer was B, so falling back to
    // the default of A would be caught.
    sdk->SetRemoteSource({});
    EXPECT_FALSE(ga.IsRemoteABTest_A())
        << "a level loaded before the remote values arrive uses the last answer";
}

TEST_F(GAWrapperTest, TheLocalGroupIsDrawnOncePerInstall) {
    // The stored 5 stands for a number the draw does not produce: it must be kept as it is and
    // count as group B.
    for (int stored : {0, 1, 5}) {
        PlayerPrefs::SetInt("ABTest", stored);
        for (int run = 0; run < 3; ++run) {
            // A new object for each run plays the part of a restart; only the stored number links
            // the runs.
            ABTest t;
            t.Init("ABTest");
            EXPECT_EQ(PlayerPrefs::GetInt("ABTest", -1), stored)
                << "a restart never changes the stored group";
            EXPECT_EQ(t.A(), stored == 0);
            EXPECT_EQ(t.B(), stored != 0);
        }
    }
    // With the key gone, Init has to draw again and store the result. Either group is accepted,
    // and the object must agree with the number it stored.
    PlayerPrefs::DeleteKey("ABTest");
    ABTest fresh;
    fresh.Init("ABTest");
    const int drawn = PlayerPrefs::GetInt("ABTest", -1);
    EXPECT_TRUE(drawn == 0 || drawn == 1);
    EXPECT_EQ(fresh.A(), drawn == 0);
}

}  // namespace
