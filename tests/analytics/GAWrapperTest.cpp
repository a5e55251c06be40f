// The analytics catalogue: each operation sends exactly its event with the catalogue's texts;
// start-up order, the rewarded-video timers with pause and resume, the remote values with their
// defaults, and the local and remote A/B bookkeeping.
#include "analytics/GAWrapper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

#include "framework/CallLog.h"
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
        CallLog::Clear();
        auto standIn =
            std::make_unique<AnalyticsSdkStandIn>(AnalyticsQueue::Open({}), [this] { return clockMs; });
        sdk = standIn.get();
        engine.SetAnalytics(std::move(standIn));
    }
    GAWrapper& Start() {
        GameObject::Create("GAWrapper")->AddComponent<GAWrapper>();
        return *GAWrapper::Instance;
    }
    std::vector<AnalyticsEvent> Events() const { return sdk->queue()->Events(); }
    /// Remote values that are ready, from `values`.
    void Remote(std::map<std::string, std::string> values) {
        remote = std::move(values);
        sdk->SetRemoteSource({[] { return true; },
                              [this](const std::string& k) -> std::optional<std::string> {
                                  auto it = remote.find(k);
                                  if (it == remote.end()) return std::nullopt;
                                  return it->second;
                              }});
    }

    LogCapture log;
    Engine engine;
    AnalyticsSdkStandIn* sdk = nullptr;
    int64_t clockMs = 1000;
    std::map<std::string, std::string> remote;
};

struct Row {
    const char* op;
    std::function<void(GAWrapper&)> call;
    const char* kind;
    const char* status;
    std::vector<std::string> texts;
    std::optional<double> value;
};

// Every operation of the catalogue, level 7 (or the ids shown), with the event it must send.
const std::vector<Row>& Catalogue() {
    using G = GAWrapper;
    static const std::vector<Row> rows = {
        {"OnProgressionStart",
         [](G& g) { g.OnProgressionStart(7); },
         "progression",
         "Start",
         {"game", "level", "7"},
         {}},
        {"PE_StartGameTimes",
         [](G& g) { g.PE_StartGameTimes(7); },
         "progression",
         "Start",
         {"game", "times", "7"},
         {}},
        {"PE_StartGamePeople",
         [](G& g) { g.PE_StartGamePeople(7); },
         "progression",
         "Start",
         {"game", "people", "7"},
         {}},
        {"PE_CompleteGamePeople",
         [](G& g) { g.PE_CompleteGamePeople(7); },
         "progression",
         "Complete",
         {"game", "people", "7"},
         {}},
        {"OnProgressionComplete",
         [](G& g) { g.OnProgressionComplete(7); },
         "progression",
         "Complete",
         {"game", "level", "7"},
         {}},
        {"PE_ResetClickCount",
         [](G& g) { g.PE_ResetClickCount(4, 0); },
         "progression",
         "Complete",
         {"continuePage2", "0", "4"},
         {}},
        {"PE_FailGameTimes",
         [](G& g) { g.PE_FailGameTimes(7); },
         "progression",
         "Fail",
         {"game", "times", "7"},
         {}},
        {"PE_FailGamePeople",
         [](G& g) { g.PE_FailGamePeople(7); },
         "progression",
         "Fail",
         {"game", "people", "7"},
         {}},
        {"OnProgressionFailScore",
         [](G& g) { g.OnProgressionFailScore(7); },
         "progression",
         "Fail",
         {"game", "level", "7"},
         {}},
        {"DE_Enter", [](G& g) { g.DE_Enter(); }, "design", "", {"homepage:enter"}, {}},
        {"PE_Click_Undo",
         [](G& g) { g.PE_Click_Undo(7); },
         "progression",
         "Start",
         {"Undo", "times", "7"},
         {}},
        {"PE_Click_NextLevel",
         [](G& g) { g.PE_Click_NextLevel(7); },
         "progression",
         "Complete",
         {"click_Next", "times", "7"},
         {}},
        {"DE_Shop", [](G& g) { g.DE_Shop(); }, "design", "", {"homepage:shop"}, {}},
        {"PE_ClickShop", [](G& g) { g.PE_ClickShop(7); }, "progression", "Start", {"shop_click", "7"}, {}},
        {"PE_ResetClick",
         [](G& g) { g.PE_ResetClick(7); },
         "progression",
         "Complete",
         {"continuePage", "replay", "7"},
         {}},
        {"PE_CompleteReplaypageTimes",
         [](G& g) { g.PE_CompleteReplaypageTimes(7); },
         "progression",
         "Complete",
         {"replaypage", "times", "7"},
         {}},
        {"PE_SkipClick",
         [](G& g) { g.PE_SkipClick(7); },
         "progression",
         "Complete",
         {"skip_get", "rewardVideo", "people"},
         7},
        {"PE_ClickNext",
         [](G& g) { g.PE_ClickNext(7); },
         "progression",
         "Complete",
         {"click_next", "people", "7"},
         {}},
        {"PE_CoinReward_Click",
         [](G& g) { g.PE_CoinReward_Click(7); },
         "progression",
         "Complete",
         {"double_gold", "click", "7"},
         {}},
        {"PE_SuccessPageInterstitialOnClickNext",
         [](G& g) { g.PE_SuccessPageInterstitialOnClickNext(7); },
         "progression",
         "Complete",
         {"ReplayPage", "carry", "7"},
         {}},
        {"PE_ShowReviveScreen_Times",
         [](G& g) { g.PE_ShowReviveScreen_Times(7); },
         "progression",
         "Fail",
         {"show_revive_screen", "times", "7"},
         {}},
        {"PE_ShowReviveScreen_People",
         [](G& g) { g.PE_ShowReviveScreen_People(7); },
         "progression",
         "Fail",
         {"show_revive_screen", "people", "7"},
         {}},
        {"PE_FailScreen_Retry",
         [](G& g) { g.PE_FailScreen_Retry(7); },
         "progression",
         "Fail",
         {"click_retry", "times", "7"},
         {}},
        {"PE_VideoReviveClick yes",
         [](G& g) { g.PE_VideoReviveClick(true, 7); },
         "progression",
         "Fail",
         {"Continue_get", "video", "7"},
         {}},
        {"PE_VideoReviveClick no",
         [](G& g) { g.PE_VideoReviveClick(false, 7); },
         "progression",
         "Fail",
         {"Continue_get", "no", "7"},
         {}},
        {"PE_VideoRevive",
         [](G& g) { g.PE_VideoRevive(7); },
         "progression",
         "Fail",
         {"revival_get", "rewardVideo", "people"},
         7},
        {"RE_VideRevive",
         [](G& g) { g.RE_VideRevive(); },
         "resource",
         "Source",
         {"life", "Continue", "videoAd"},
         1},
        {"PE_FailScreen_Restart",
         [](G& g) { g.PE_FailScreen_Restart(7); },
         "progression",
         "Fail",
         {"restart", "times", "7"},
         {}},
        {"PE_ClickRetryTimes",
         [](G& g) { g.PE_ClickRetryTimes(7); },
         "progression",
         "Fail",
         {"click_retry", "times", "7"},
         {}},
        {"PE_ClickRetryPeople",
         [](G& g) { g.PE_ClickRetryPeople(7); },
         "progression",
         "Fail",
         {"click_retry", "people", "7"},
         {}},
        {"PE_FailScreen_Skip",
         [](G& g) { g.PE_FailScreen_Skip(7); },
         "progression",
         "Fail",
         {"ad_skip", "times", "7"},
         {}},
        {"PE_FailPageInterstitialOnClickRestart",
         [](G& g) { g.PE_FailPageInterstitialOnClickRestart(7); },
         "progression",
         "Fail",
         {"ReplayPage2", "replay", "7"},
         {}},
        {"PE_SkinReward",
         [](G& g) { g.PE_SkinReward(7); },
         "progression",
         "Complete",
         {"game_skin", "people", "7"},
         {}},
        {"PE_SkinReward_Click",
         [](G& g) { g.PE_SkinReward_Click(7); },
         "progression",
         "Complete",
         {"gold_skin", "click", "7"},
         {}},
        {"PE_CarSkinClick",
         [](G& g) { g.PE_CarSkinClick(7); },
         "progression",
         "Complete",
         {"carskin_get", "rewardVideo", "people"},
         7},
        {"PE_GoldClick",
         [](G& g) { g.PE_GoldClick(7); },
         "progression",
         "Complete",
         {"mcoin_get", "rewardVideo", "people"},
         7},
        {"PE_Shop_VideoUnlock",
         [](G& g) { g.PE_Shop_VideoUnlock(7); },
         "progression",
         "Start",
         {"shop", "click_adskin", "7"},
         {}},
        {"PE_Shop_CoinUnlock",
         [](G& g) { g.PE_Shop_CoinUnlock(7); },
         "progression",
         "Start",
         {"shop", "click_goldskin", "7"},
         {}},
        {"PE_Shop_CoinGet",
         [](G& g) { g.PE_Shop_CoinGet(7); },
         "progression",
         "Start",
         {"shop", "click_shopgold", "7"},
         {}},
        {"DE_Sound", [](G& g) { g.DE_Sound(); }, "design", "", {"homepage:set:sound"}, {}},
        {"DE_Vibrate", [](G& g) { g.DE_Vibrate(); }, "design", "", {"homepage:set:vibrate"}, {}},
        {"DE_PushEnter", [](G& g) { g.DE_PushEnter(); }, "design", "", {"push:enter"}, {}},
        {"DE_Tenjin",
         [](G& g) { g.DE_Tenjin("ad_network|X||campaign_id|7||"); },
         "design",
         "",
         {"tenjin:ad_network|X||campaign_id|7||"},
         {}},
        {"Ad_Banner_Req_Times", [](G&) { G::Ad_Banner_Req_Times(); }, "design", "", {"banner:request"}, {}},
        {"Ad_Banner_Loaded_Times",
         [](G&) { G::Ad_Banner_Loaded_Times("AdMobAdapter"); },
         "design",
         "",
         {"banner:filling:AdMobAdapter"},
         {}},
        {"Ad_Banner_Show_Times",
         [](G&) { G::Ad_Banner_Show_Times("AdMobAdapter"); },
         "design",
         "",
         {"banner:show:AdMobAdapter"},
         {}},
        {"Ad_Banner_Click_Times",
         [](G&) { G::Ad_Banner_Click_Times("AdMobAdapter"); },
         "design",
         "",
         {"banner:click:AdMobAdapter"},
         {}},
        {"Ad_Inter_Req_Times", [](G&) { G::Ad_Inter_Req_Times(); }, "design", "", {"inter:request"}, {}},
        {"Ad_Inter_Loaded_Times",
         [](G&) { G::Ad_Inter_Loaded_Times("X"); },
         "design",
         "",
         {"inter:filling:X"},
         {}},
        {"Ad_Inter_Show_Times", [](G&) { G::Ad_Inter_Show_Times("X"); }, "design", "", {"inter:show:X"}, {}},
        {"Ad_Reward_Req_Times", [](G&) { G::Ad_Reward_Req_Times(); }, "design", "", {"reward:request"}, {}},
        {"Ad_Reward_Loaded_Times",
         [](G&) { G::Ad_Reward_Loaded_Times("X"); },
         "design",
         "",
         {"reward:filling:X"},
         {}},
        {"Ad_Reward_Show_Times",
         [](G&) { G::Ad_Reward_Show_Times("X"); },
         "design",
         "",
         {"reward:show:X"},
         {}},
        {"Ad_Inter_Show_Times level",
         [](G&) { G::Ad_Inter_Show_Times("X", 7); },
         "design",
         "",
         {"inter:show:7:X"},
         {}},
        {"Ad_Inter_Click_Times",
         [](G&) { G::Ad_Inter_Click_Times("X"); },
         "design",
         "",
         {"inter:click:X"},
         {}},
        {"Ad_Reward_Click_Times",
         [](G&) { G::Ad_Reward_Click_Times("X"); },
         "design",
         "",
         {"reward:click:X"},
         {}},
        {"DE_ShopRandom", [](G& g) { g.DE_ShopRandom(); }, "design", "", {"homepage:shop:random"}, {}},
        {"DE_ShopSelect", [](G& g) { g.DE_ShopSelect(12); }, "design", "", {"homepage:shop:skin_12"}, {}},
        {"HomePageGamePageLevelRepeatDead",
         [](G& g) { g.HomePageGamePageLevelRepeatDead(7, 3); },
         "design",
         "",
         {"homePage:gamePage:repeat:repeat_7:3"},
         {}},
        {"OnUserEnterMainPageClickButtonDesignEvent",
         [](G& g) { g.OnUserEnterMainPageClickButtonDesignEvent(); },
         "design",
         "",
         {"homePage: enter"},
         {}},
        {"OnProgressionClickNextLevel",
         [](G& g) { g.OnProgressionClickNextLevel(7); },
         "progression",
         "Complete",
         {"resultPage", "next level", "7"},
         {}},
        {"PE_RankPage", [](G& g) { g.PE_RankPage(7); }, "progression", "Complete", {"rank_page", "7"}, {}},
        {"PE_ShopGetCar",
         [](G& g) { g.PE_ShopGetCar(3); },
         "progression",
         "Start",
         {"shop_car", "car_3"},
         {}},
        {"PE_ShopGetControl",
         [](G& g) { g.PE_ShopGetControl(3); },
         "progression",
         "Start",
         {"shop_steer", "steer_3"},
         {}},
        {"PE_ShopGetColor",
         [](G& g) { g.PE_ShopGetColor(3, 5); },
         "progression",
         "Start",
         {"shop_color", "color_3_5"},
         {}},
        {"Guide1_Straight",
         [](G& g) { g.Guide1_Straight(); },
         "progression",
         "Complete",
         {"guide1_straight", "people"},
         {}},
        {"Guide2_Right",
         [](G& g) { g.Guide2_Right(); },
         "progression",
         "Complete",
         {"guide2_right", "people"},
         {}},
        {"Guide3_Left",
         [](G& g) { g.Guide3_Left(); },
         "progression",
         "Complete",
         {"guide3_left", "people"},
         {}},
        {"Guide4_Shift",
         [](G& g) { g.Guide4_Shift(); },
         "progression",
         "Complete",
         {"guide4_shift", "people"},
         {}},
        {"Guide5_Revers",
         [](G& g) { g.Guide5_Revers(); },
         "progression",
         "Complete",
         {"guide5_revers", "people"},
         {}},
        {"PE_StartMiniGameTimes",
         [](G& g) { g.PE_StartMiniGameTimes(7, "bonus"); },
         "progression",
         "Start",
         {"game", "bonus", "7"},
         {}},
        {"PE_HeartHitTimes",
         [](G& g) { g.PE_HeartHitTimes(7); },
         "progression",
         "Complete",
         {"hitheart", "times", "7"},
         {}},
        {"PE_UndoClick",
         [](G& g) { g.PE_UndoClick(7); },
         "progression",
         "Complete",
         {"continuePage3", "Undo", "7"},
         {}},
        {"PE_SkinRewardClick yes",
         [](G& g) { g.PE_SkinRewardClick(true, 7); },
         "progression",
         "Complete",
         {"Skin_get", "use", "7"},
         {}},
        {"PE_SkinRewardClick no",
         [](G& g) { g.PE_SkinRewardClick(false, 7); },
         "progression",
         "Complete",
         {"Skin_get", "no", "7"},
         {}},
        {"PE_SKinRewardGet",
         [](G& g) { g.PE_SKinRewardGet(7); },
         "progression",
         "Complete",
         {"SkinGet_page", "7"},
         {}},
        {"PE_CoinReviveClick yes",
         [](G& g) { g.PE_CoinReviveClick(true, 7); },
         "progression",
         "Fail",
         {"continuePage", "gold", "7"},
         {}},
        {"PE_CoinReviveClick no",
         [](G& g) { g.PE_CoinReviveClick(false, 7); },
         "progression",
         "Fail",
         {"continuePage", "no", "7"},
         {}},
        {"PE_CoinReive",
         [](G& g) { g.PE_CoinReive(7); },
         "progression",
         "Fail",
         {"continuePage", "life_get", "7"},
         {}},
        {"PE_DoubleCoinClick yes",
         [](G& g) { g.PE_DoubleCoinClick(true, 7); },
         "progression",
         "Complete",
         {"resultPage", "rewardVideo", "7"},
         {}},
        {"PE_DoubleCoinClick no",
         [](G& g) { g.PE_DoubleCoinClick(false, 7); },
         "progression",
         "Complete",
         {"resultPage", "no", "7"},
         {}},
        {"PE_TreasureClick yes",
         [](G& g) { g.PE_TreasureClick(true, 7); },
         "progression",
         "Complete",
         {"treasurePage", "video", "7"},
         {}},
        {"PE_TreasureClick no",
         [](G& g) { g.PE_TreasureClick(false, 7); },
         "progression",
         "Complete",
         {"treasurePage", "no", "7"},
         {}},
        {"PE_DoubleCoinGet",
         [](G& g) { g.PE_DoubleCoinGet(7); },
         "progression",
         "Complete",
         {"rewardVideo_page", "7"},
         {}},
        {"PE_TreasureGet",
         [](G& g) { g.PE_TreasureGet(7); },
         "progression",
         "Complete",
         {"treasureGet_page", "7"},
         {}},
        {"PE_Skip", [](G& g) { g.PE_Skip(7); }, "progression", "Complete", {"skip_get", "videoAd", "7"}, {}},
        {"PE_ReviveTimeClick yes",
         [](G& g) { g.PE_ReviveTimeClick(true, 7); },
         "progression",
         "Fail",
         {"timePage", "timevideo", "7"},
         {}},
        {"PE_ReviveTimeClick no",
         [](G& g) { g.PE_ReviveTimeClick(false, 7); },
         "progression",
         "Fail",
         {"timePage", "no", "7"},
         {}},
        {"PE_ReviveTime",
         [](G& g) { g.PE_ReviveTime(7); },
         "progression",
         "Fail",
         {"timevideo_Page", "time_video", "7"},
         {}},
        {"PE_ChallengeFail timeout",
         [](G& g) { g.PE_ChallengeFail(7, true); },
         "progression",
         "Fail",
         {"continuePage3", "time", "7"},
         {}},
        {"PE_ChallengeFail bomb",
         [](G& g) { g.PE_ChallengeFail(7, false); },
         "progression",
         "Fail",
         {"continuePage3", "bomb", "7"},
         {}},
        {"RE_ShopGoldBuySteerWheel",
         [](G& g) { g.RE_ShopGoldBuySteerWheel(2, 300); },
         "resource",
         "Sink",
         {"gold", "steer_get", "steer_2"},
         300},
        {"RE_ShopVideoGotSteerWheel",
         [](G& g) { g.RE_ShopVideoGotSteerWheel(2); },
         "resource",
         "Sink",
         {"videoAd", "steer_get", "steer_2"},
         1},
        {"RE_ShopVideoGotCar",
         [](G& g) { g.RE_ShopVideoGotCar(2); },
         "resource",
         "Sink",
         {"videoAd", "car_get", "car_2"},
         1},
        {"RE_ShopVideoGotColor",
         [](G& g) { g.RE_ShopVideoGotColor(2, 4); },
         "resource",
         "Sink",
         {"videoAd", "color_get", "color_2_4"},
         1},
        {"RE_ShopBuySkin",
         [](G& g) { g.RE_ShopBuySkin(5, 1000); },
         "resource",
         "Sink",
         {"gold", "skin", "skin_5"},
         1000},
        {"RE_VideoSkin",
         [](G& g) { g.RE_VideoSkin(); },
         "resource",
         "Source",
         {"skin", "Skin_get", "videoAd"},
         1},
        {"RE_TimeRevive",
         [](G& g) { g.RE_TimeRevive(); },
         "resource",
         "Source",
         {"time", "continue", "videoAd"},
         5},
        {"RE_VideoDoubleCoin",
         [](G& g) { g.RE_VideoDoubleCoin(); },
         "resource",
         "Source",
         {"chance", "bonus_coins", "videoAd"},
         1},
        {"RE_VideoTwoKey",
         [](G& g) { g.RE_VideoTwoKey(); },
         "resource",
         "Source",
         {"key", "key_get", "videoAd"},
         2},
        {"RE_ShopVideoSkin",
         [](G& g) { g.RE_ShopVideoSkin(); },
         "resource",
         "Source",
         {"skin", "skin_get", "ramdom_video"},
         1},
        {"RE_CoinRevive",
         [](G& g) { g.RE_CoinRevive(); },
         "resource",
         "Source",
         {"life", "continue", "gold"},
         1},
        {"RE_VideoSkip",
         [](G& g) { g.RE_VideoSkip(); },
         "resource",
         "Source",
         {"skip", "skip_get", "videoAd"},
         1},
    };
    return rows;
}

TEST_F(GAWrapperTest, EveryOperationSendsExactlyItsEvent) {
    GAWrapper& ga = Start();
    for (const Row& row : Catalogue()) {
        const size_t before = Events().size();
        row.call(ga);
        const std::vector<AnalyticsEvent> after = Events();
        ASSERT_EQ(after.size(), before + 1) << row.op << " must send exactly one event";
        const AnalyticsEvent& e = after.back();
        EXPECT_EQ(e.kind, row.kind) << row.op;
        EXPECT_EQ(e.status, row.status) << row.op;
        EXPECT_EQ(e.texts, row.texts) << row.op;
        EXPECT_EQ(e.value, row.value) << row.op;
        EXPECT_EQ(e.session, sdk->session()) << row.op;
    }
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
    EXPECT_EQ(sdk->customDimension01(), PlayerPrefs::GetInt("ABTest", -1) == 0 ? "level-a" : "level-b");
    EXPECT_TRUE(ga.IsLastRemoteABTest_A.Value());
    ga.DE_Enter();
    EXPECT_EQ(Events().back().dimension, sdk->customDimension01());

    ga.currentRewardedVideoPlacement = "kept";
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
    EXPECT_EQ(ga.StopRewardTimer("ca-app-pub/rewarded"), 2000);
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
        std::function<int()> read;
        int want;
    };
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
        if (c.text) values[c.key] = c.text;
        Remote(values);
        EXPECT_EQ(c.read(), c.want) << c.key << " = " << (c.text ? c.text : "(missing)");
    }
    // Read afresh on every access: a change on the service shows at the next read.
    Remote({{"in_startlv", "5"}});
    EXPECT_EQ(GAWrapper::InterstitialStartLevel(), 5);
    remote["in_startlv"] = "6";
    EXPECT_EQ(GAWrapper::InterstitialStartLevel(), 6);
}

TEST_F(GAWrapperTest, RemoteValuesComeFromTheGamesRemoteConfigurationService) {
    test::TempDir dir;
    std::ofstream(dir / "remote.json") << R"({"in_interval": "42", "show_ad": "0", "Level_AB": "B"})";
    auto rc = std::make_unique<RemoteConfigStandIn>(
        RemoteConfigStandIn::Options{.source = (dir / "remote.json").string()});
    RemoteConfig& service = *rc;
    engine.SetRemoteConfig(std::move(rc));
    GAWrapper& ga = Start();
    const auto told = [&] {
        int n = 0;
        for (const std::string& line : log.Lines()) n += line == "onCommandCenterUpdate";
        return n;
    };
    EXPECT_EQ(told(), 1) << "start-up calls the handler once";
    EXPECT_EQ(GAWrapper::InterstitialInterval(), 15) << "nothing fetched yet";
    EXPECT_TRUE(ga.IsRemoteABTest_A());

    bool activated = false;
    service.FetchAsync([&](TaskOutcome) { service.ActivateAsync([&](bool) { activated = true; }); });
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
    for (int i = 0; i < 3; ++i) GAWrapper::InterstitialInterval();
    int said = 0;
    for (const std::string& line : log.Lines())
        said += line.find("\"in_interval\" is \"7.5\"") != std::string::npos;
    EXPECT_EQ(said, 1);
}

TEST_F(GAWrapperTest, RemoteLevelSwitchIsAnsweredAndRemembered) {
    GAWrapper& ga = Start();
    PlayerPrefs::SetInt("IsLastRemoteABTest_A", 0);
    ga.IsLastRemoteABTest_A.Init();
    EXPECT_FALSE(ga.IsRemoteABTest_A()) << "not ready: the last known answer";

    struct Case {
        const char* text;  // null: the key is missing
        bool wantA;
    };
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
        EXPECT_EQ(PlayerPrefs::GetInt("IsLastRemoteABTest_A", -1), c.wantA ? 1 : 0) << "the answer is stored";
    }
    Remote({{"Level_AB", "b"}});
    ga.IsRemoteABTest_A();
    sdk->SetRemoteSource({});
    EXPECT_FALSE(ga.IsRemoteABTest_A())
        << "a level loaded before the remote values arrive uses the last answer";
}

TEST_F(GAWrapperTest, TheLocalGroupIsDrawnOncePerInstall) {
    for (int stored : {0, 1, 5}) {
        PlayerPrefs::SetInt("ABTest", stored);
        for (int run = 0; run < 3; ++run) {
            ABTest t;
            t.Init("ABTest");
            EXPECT_EQ(PlayerPrefs::GetInt("ABTest", -1), stored)
                << "a restart never changes the stored group";
            EXPECT_EQ(t.A(), stored == 0);
            EXPECT_EQ(t.B(), stored != 0);
        }
    }
    PlayerPrefs::DeleteKey("ABTest");
    ABTest fresh;
    fresh.Init("ABTest");
    const int drawn = PlayerPrefs::GetInt("ABTest", -1);
    EXPECT_TRUE(drawn == 0 || drawn == 1);
    EXPECT_EQ(fresh.A(), drawn == 0);
}

}  // namespace
