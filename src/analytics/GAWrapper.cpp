#include "analytics/GAWrapper.h"

#include <cctype>
#include <charconv>
#include <optional>
#include <vector>

#include "analytics/TextCase.h"
#include "framework/CallLog.h"
#include "framework/SceneSingleton.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/AnalyticsSdk.h"

namespace pw {

namespace {

using Status = AnalyticsSdk::ProgressionStatus;
using Flow = AnalyticsSdk::ResourceFlow;

AnalyticsSdk* Sdk() { return Engine::Exists() ? &Engine::Get().analytics() : nullptr; }

std::string N(int v) { return std::to_string(v); }
std::string Pick(bool b, const char* yes, const char* no) { return b ? yes : no; }

template <class... Args>
void Trace(std::string_view op, const Args&... args) {
    CallLog::Call(std::string("GAWrapper.") + std::string(op), args...);
}

void Progress(Status status, std::vector<std::string> texts, std::optional<int> score = std::nullopt) {
    if (AnalyticsSdk* sdk = Sdk()) sdk->AddProgressionEvent(status, texts, score);
}

void Design(const std::string& id) {
    if (AnalyticsSdk* sdk = Sdk()) sdk->AddDesignEvent(id);
}

void Resource(Flow flow, const char* currency, float amount, const char* itemType, const std::string& item) {
    if (AnalyticsSdk* sdk = Sdk()) sdk->AddResourceEvent(flow, currency, amount, itemType, item);
}

// A signed 32-bit decimal, as the service's integer values are written; blanks around it are allowed.
std::optional<int> ParseInt(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    if (b < e && text[b] == '+' && (b + 1 == e || text[b + 1] != '-')) ++b;
    int v = 0;
    auto [end, ec] = std::from_chars(text.data() + b, text.data() + e, v);
    if (b == e || ec != std::errc() || end != text.data() + e) return std::nullopt;
    return v;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Start-up, timers, pause

void GAWrapper::Awake() {
    if (!ClaimInstance(Instance, this, InstancePolicy::FirstStaysAcrossScenes)) return;
    AnalyticsSdk& sdk = Engine::Get().analytics();
    sdk.Initialize();
    m_remoteListener = sdk.AddRemoteConfigsListener([this] { OnRemoteConfigsUpdated(); });
    OnRemoteConfigsUpdated();
    InitABTest();
    IsLastRemoteABTest_A.Init();
    s_inited = true;
}

void GAWrapper::OnDestroy() {
    if (Instance != this) return;
    if (Engine::Exists()) Engine::Get().analytics().RemoveRemoteConfigsListener(m_remoteListener);
    ReleaseInstance(Instance, this);
    // Only at the end of a run (or of a test's engine): the next run starts un-initialised.
    s_inited = false;
}

void GAWrapper::OnRemoteConfigsUpdated() {
    // The values are read afresh at every access, so an update changes nothing here.
    Log().debug("onCommandCenterUpdate");
    if (AnalyticsSdk* sdk = Sdk(); sdk && !sdk->IsRemoteConfigsReady())
        Log().debug("IsCommandCenterReady false");
}

void GAWrapper::OnApplicationPause(bool paused) {
    if (currentRewardedVideoPlacement.empty()) return;
    AnalyticsSdk* sdk = Sdk();
    if (!sdk) return;
    if (paused)
        sdk->PauseTimer(currentRewardedVideoPlacement);
    else
        sdk->ResumeTimer(currentRewardedVideoPlacement);
}

void GAWrapper::StartRewardTimer(const std::string& adid) {
    Trace("StartRewardTimer", adid);
    currentRewardedVideoPlacement = adid;
    if (AnalyticsSdk* sdk = Sdk()) sdk->StartTimer(adid);
}

int64_t GAWrapper::StopRewardTimer(const std::string& adid) {
    Trace("StopRewardTimer", adid);
    currentRewardedVideoPlacement.clear();
    AnalyticsSdk* sdk = Sdk();
    return sdk ? sdk->StopTimer(adid) : 0;
}

// ---------------------------------------------------------------------------------------------
// Level life

void GAWrapper::OnProgressionStart(int levelNumber) {
    Trace("OnProgressionStart", levelNumber);
    Progress(Status::Start, {"game", "level", N(levelNumber)});
}
void GAWrapper::PE_StartGameTimes(int level) {
    Trace("PE_StartGameTimes", level);
    Progress(Status::Start, {"game", "times", N(level)});
}
void GAWrapper::PE_StartGamePeople(int level) {
    Trace("PE_StartGamePeople", level);
    Progress(Status::Start, {"game", "people", N(level)});
}
void GAWrapper::PE_CompleteGamePeople(int level) {
    Trace("PE_CompleteGamePeople", level);
    Progress(Status::Complete, {"game", "people", N(level)});
}
void GAWrapper::OnProgressionComplete(int levelNumber) {
    Trace("OnProgressionComplete", levelNumber);
    Progress(Status::Complete, {"game", "level", N(levelNumber)});
}
void GAWrapper::PE_ResetClickCount(int level, int count) {
    Trace("PE_ResetClickCount", level, count);
    Progress(Status::Complete, {"continuePage2", N(count), N(level)});
}
void GAWrapper::PE_FailGameTimes(int level) {
    Trace("PE_FailGameTimes", level);
    Progress(Status::Fail, {"game", "times", N(level)});
}
void GAWrapper::PE_FailGamePeople(int level) {
    Trace("PE_FailGamePeople", level);
    Progress(Status::Fail, {"game", "people", N(level)});
}
void GAWrapper::OnProgressionFailScore(int levelNumber) {
    Trace("OnProgressionFailScore", levelNumber);
    Progress(Status::Fail, {"game", "level", N(levelNumber)});
}
void GAWrapper::DE_Enter() {
    Trace("DE_Enter");
    Design("homepage:enter");
}

// ---------------------------------------------------------------------------------------------
// In-game HUD

void GAWrapper::PE_Click_Undo(int level) {
    Trace("PE_Click_Undo", level);
    Progress(Status::Start, {"Undo", "times", N(level)});
}
void GAWrapper::PE_Click_NextLevel(int level) {
    Trace("PE_Click_NextLevel", level);
    Progress(Status::Complete, {"click_Next", "times", N(level)});
}
void GAWrapper::DE_Shop() {
    Trace("DE_Shop");
    Design("homepage:shop");
}
void GAWrapper::PE_ClickShop(int level) {
    Trace("PE_ClickShop", level);
    Progress(Status::Start, {"shop_click", N(level)});
}
void GAWrapper::PE_ResetClick(int level) {
    Trace("PE_ResetClick", level);
    Progress(Status::Complete, {"continuePage", "replay", N(level)});
}
void GAWrapper::PE_CompleteReplaypageTimes(int level) {
    Trace("PE_CompleteReplaypageTimes", level);
    Progress(Status::Complete, {"replaypage", "times", N(level)});
}
void GAWrapper::PE_SkipClick(int level) {
    Trace("PE_SkipClick", level);
    Progress(Status::Complete, {"skip_get", "rewardVideo", "people"}, level);
}

// ---------------------------------------------------------------------------------------------
// Level-complete, fail, revive and reward screens

void GAWrapper::PE_ClickNext(int level) {
    Trace("PE_ClickNext", level);
    Progress(Status::Complete, {"click_next", "people", N(level)});
}
void GAWrapper::PE_CoinReward_Click(int level) {
    Trace("PE_CoinReward_Click", level);
    Progress(Status::Complete, {"double_gold", "click", N(level)});
}
void GAWrapper::PE_SuccessPageInterstitialOnClickNext(int level) {
    Trace("PE_SuccessPageInterstitialOnClickNext", level);
    Progress(Status::Complete, {"ReplayPage", "carry", N(level)});
}
void GAWrapper::PE_ShowReviveScreen_Times(int level) {
    Trace("PE_ShowReviveScreen_Times", level);
    Progress(Status::Fail, {"show_revive_screen", "times", N(level)});
}
void GAWrapper::PE_ShowReviveScreen_People(int level) {
    Trace("PE_ShowReviveScreen_People", level);
    Progress(Status::Fail, {"show_revive_screen", "people", N(level)});
}
void GAWrapper::PE_FailScreen_Retry(int level) {
    Trace("PE_FailScreen_Retry", level);
    Progress(Status::Fail, {"click_retry", "times", N(level)});
}
void GAWrapper::PE_VideoReviveClick(bool b, int level) {
    Trace("PE_VideoReviveClick", b, level);
    Progress(Status::Fail, {"Continue_get", Pick(b, "video", "no"), N(level)});
}
void GAWrapper::PE_VideoRevive(int level) {
    Trace("PE_VideoRevive", level);
    Progress(Status::Fail, {"revival_get", "rewardVideo", "people"}, level);
}
void GAWrapper::RE_VideRevive() {
    Trace("RE_VideRevive");
    Resource(Flow::Source, "life", 1, "Continue", "videoAd");
}
void GAWrapper::PE_FailScreen_Restart(int level) {
    Trace("PE_FailScreen_Restart", level);
    Progress(Status::Fail, {"restart", "times", N(level)});
}
void GAWrapper::PE_ClickRetryTimes(int level) {
    Trace("PE_ClickRetryTimes", level);
    Progress(Status::Fail, {"click_retry", "times", N(level)});
}
void GAWrapper::PE_ClickRetryPeople(int level) {
    Trace("PE_ClickRetryPeople", level);
    Progress(Status::Fail, {"click_retry", "people", N(level)});
}
void GAWrapper::PE_FailScreen_Skip(int level) {
    Trace("PE_FailScreen_Skip", level);
    Progress(Status::Fail, {"ad_skip", "times", N(level)});
}
void GAWrapper::PE_FailPageInterstitialOnClickRestart(int level) {
    Trace("PE_FailPageInterstitialOnClickRestart", level);
    Progress(Status::Fail, {"ReplayPage2", "replay", N(level)});
}
void GAWrapper::PE_SkinReward(int level) {
    Trace("PE_SkinReward", level);
    Progress(Status::Complete, {"game_skin", "people", N(level)});
}
void GAWrapper::PE_SkinReward_Click(int level) {
    Trace("PE_SkinReward_Click", level);
    Progress(Status::Complete, {"gold_skin", "click", N(level)});
}
void GAWrapper::PE_CarSkinClick(int level) {
    Trace("PE_CarSkinClick", level);
    Progress(Status::Complete, {"carskin_get", "rewardVideo", "people"}, level);
}
void GAWrapper::PE_GoldClick(int level) {
    Trace("PE_GoldClick", level);
    Progress(Status::Complete, {"mcoin_get", "rewardVideo", "people"}, level);
}

// ---------------------------------------------------------------------------------------------
// Shop, settings, notifications, attribution

void GAWrapper::PE_Shop_VideoUnlock(int level) {
    Trace("PE_Shop_VideoUnlock", level);
    Progress(Status::Start, {"shop", "click_adskin", N(level)});
}
void GAWrapper::PE_Shop_CoinUnlock(int level) {
    Trace("PE_Shop_CoinUnlock", level);
    Progress(Status::Start, {"shop", "click_goldskin", N(level)});
}
void GAWrapper::PE_Shop_CoinGet(int level) {
    Trace("PE_Shop_CoinGet", level);
    Progress(Status::Start, {"shop", "click_shopgold", N(level)});
}
void GAWrapper::DE_Sound() {
    Trace("DE_Sound");
    Design("homepage:set:sound");
}
void GAWrapper::DE_Vibrate() {
    Trace("DE_Vibrate");
    Design("homepage:set:vibrate");
}
void GAWrapper::DE_PushEnter() {
    Trace("DE_PushEnter");
    Design("push:enter");
}
void GAWrapper::DE_Tenjin(const std::string& data) {
    Trace("DE_Tenjin", data);
    Design("tenjin:" + data);
}

// ---------------------------------------------------------------------------------------------
// Ad funnel

void GAWrapper::Ad_Banner_Req_Times() {
    Trace("Ad_Banner_Req_Times");
    Design("banner:request");
}
void GAWrapper::Ad_Banner_Loaded_Times(const std::string& advertiser) {
    Trace("Ad_Banner_Loaded_Times", advertiser);
    Design("banner:filling:" + advertiser);
}
void GAWrapper::Ad_Banner_Show_Times(const std::string& advertiser) {
    Trace("Ad_Banner_Show_Times", advertiser);
    Design("banner:show:" + advertiser);
}
void GAWrapper::Ad_Banner_Click_Times(const std::string& advertiser) {
    Trace("Ad_Banner_Click_Times", advertiser);
    Design("banner:click:" + advertiser);
}
void GAWrapper::Ad_Inter_Req_Times() {
    Trace("Ad_Inter_Req_Times");
    Design("inter:request");
}
void GAWrapper::Ad_Inter_Loaded_Times(const std::string& advertiser) {
    Trace("Ad_Inter_Loaded_Times", advertiser);
    Design("inter:filling:" + advertiser);
}
void GAWrapper::Ad_Inter_Show_Times(const std::string& advertiser) {
    Trace("Ad_Inter_Show_Times", advertiser);
    Design("inter:show:" + advertiser);
}
void GAWrapper::Ad_Reward_Req_Times() {
    Trace("Ad_Reward_Req_Times");
    Design("reward:request");
}
void GAWrapper::Ad_Reward_Loaded_Times(const std::string& advertiser) {
    Trace("Ad_Reward_Loaded_Times", advertiser);
    Design("reward:filling:" + advertiser);
}
void GAWrapper::Ad_Reward_Show_Times(const std::string& advertiser) {
    Trace("Ad_Reward_Show_Times", advertiser);
    Design("reward:show:" + advertiser);
}

void GAWrapper::NewDesignEvent(const std::string& eventName) {
    Trace("NewDesignEvent", eventName);
    Design(eventName);
}

// ---------------------------------------------------------------------------------------------
// The rest of the vocabulary

void GAWrapper::Ad_Inter_Show_Times(const std::string& advertiser, int level) {
    Trace("Ad_Inter_Show_Times", advertiser, level);
    Design("inter:show:" + N(level) + ":" + advertiser);
}
void GAWrapper::Ad_Inter_Click_Times(const std::string& advertiser) {
    Trace("Ad_Inter_Click_Times", advertiser);
    Design("inter:click:" + advertiser);
}
void GAWrapper::Ad_Reward_Click_Times(const std::string& advertiser) {
    Trace("Ad_Reward_Click_Times", advertiser);
    Design("reward:click:" + advertiser);
}
void GAWrapper::DE_ShopRandom() {
    Trace("DE_ShopRandom");
    Design("homepage:shop:random");
}
void GAWrapper::DE_ShopSelect(int id) {
    Trace("DE_ShopSelect", id);
    Design("homepage:shop:skin_" + N(id));
}
void GAWrapper::HomePageGamePageLevelRepeatDead(int level, int dead) {
    Trace("HomePageGamePageLevelRepeatDead", level, dead);
    Design("homePage:gamePage:repeat:repeat_" + N(level) + ":" + N(dead));
}
void GAWrapper::OnUserEnterMainPageClickButtonDesignEvent() {
    Trace("OnUserEnterMainPageClickButtonDesignEvent");
    Design("homePage: enter");
}
void GAWrapper::OnProgressionClickNextLevel(int levelNumber) {
    Trace("OnProgressionClickNextLevel", levelNumber);
    Log().debug("next level:{}", levelNumber);
    Progress(Status::Complete, {"resultPage", "next level", N(levelNumber)});
}
void GAWrapper::PE_RankPage(int level) {
    Trace("PE_RankPage", level);
    Progress(Status::Complete, {"rank_page", N(level)});
}
void GAWrapper::PE_ShopGetCar(int carId) {
    Trace("PE_ShopGetCar", carId);
    Progress(Status::Start, {"shop_car", "car_" + N(carId)});
}
void GAWrapper::PE_ShopGetControl(int controlId) {
    Trace("PE_ShopGetControl", controlId);
    Progress(Status::Start, {"shop_steer", "steer_" + N(controlId)});
}
void GAWrapper::PE_ShopGetColor(int carId, int colorId) {
    Trace("PE_ShopGetColor", carId, colorId);
    Progress(Status::Start, {"shop_color", "color_" + N(carId) + "_" + N(colorId)});
}
void GAWrapper::Guide1_Straight() {
    Trace("Guide1_Straight");
    Progress(Status::Complete, {"guide1_straight", "people"});
}
void GAWrapper::Guide2_Right() {
    Trace("Guide2_Right");
    Progress(Status::Complete, {"guide2_right", "people"});
}
void GAWrapper::Guide3_Left() {
    Trace("Guide3_Left");
    Progress(Status::Complete, {"guide3_left", "people"});
}
void GAWrapper::Guide4_Shift() {
    Trace("Guide4_Shift");
    Progress(Status::Complete, {"guide4_shift", "people"});
}
void GAWrapper::Guide5_Revers() {
    Trace("Guide5_Revers");
    Progress(Status::Complete, {"guide5_revers", "people"});
}
void GAWrapper::PE_StartMiniGameTimes(int level, const std::string& minigame) {
    Trace("PE_StartMiniGameTimes", level, minigame);
    Progress(Status::Start, {"game", minigame, N(level)});
}
void GAWrapper::PE_HeartHitTimes(int level) {
    Trace("PE_HeartHitTimes", level);
    Progress(Status::Complete, {"hitheart", "times", N(level)});
}
void GAWrapper::PE_UndoClick(int level) {
    Trace("PE_UndoClick", level);
    Progress(Status::Complete, {"continuePage3", "Undo", N(level)});
}
void GAWrapper::PE_SkinRewardClick(bool b, int level) {
    Trace("PE_SkinRewardClick", b, level);
    Progress(Status::Complete, {"Skin_get", Pick(b, "use", "no"), N(level)});
}
void GAWrapper::PE_SKinRewardGet(int level) {
    Trace("PE_SKinRewardGet", level);
    Progress(Status::Complete, {"SkinGet_page", N(level)});
}
void GAWrapper::PE_CoinReviveClick(bool b, int level) {
    Trace("PE_CoinReviveClick", b, level);
    Progress(Status::Fail, {"continuePage", Pick(b, "gold", "no"), N(level)});
}
void GAWrapper::PE_CoinReive(int level) {
    Trace("PE_CoinReive", level);
    Progress(Status::Fail, {"continuePage", "life_get", N(level)});
}
void GAWrapper::PE_DoubleCoinClick(bool b, int level) {
    Trace("PE_DoubleCoinClick", b, level);
    Progress(Status::Complete, {"resultPage", Pick(b, "rewardVideo", "no"), N(level)});
}
void GAWrapper::PE_TreasureClick(bool b, int level) {
    Trace("PE_TreasureClick", b, level);
    Progress(Status::Complete, {"treasurePage", Pick(b, "video", "no"), N(level)});
}
void GAWrapper::PE_DoubleCoinGet(int level) {
    Trace("PE_DoubleCoinGet", level);
    Progress(Status::Complete, {"rewardVideo_page", N(level)});
}
void GAWrapper::PE_TreasureGet(int level) {
    Trace("PE_TreasureGet", level);
    Progress(Status::Complete, {"treasureGet_page", N(level)});
}
void GAWrapper::PE_Skip(int level) {
    Trace("PE_Skip", level);
    Progress(Status::Complete, {"skip_get", "videoAd", N(level)});
}
void GAWrapper::PE_ReviveTimeClick(bool b, int level) {
    Trace("PE_ReviveTimeClick", b, level);
    Progress(Status::Fail, {"timePage", Pick(b, "timevideo", "no"), N(level)});
}
void GAWrapper::PE_ReviveTime(int level) {
    Trace("PE_ReviveTime", level);
    Progress(Status::Fail, {"timevideo_Page", "time_video", N(level)});
}
void GAWrapper::PE_ChallengeFail(int level, bool isTimeout) {
    Trace("PE_ChallengeFail", level, isTimeout);
    Progress(Status::Fail, {"continuePage3", Pick(isTimeout, "time", "bomb"), N(level)});
}
void GAWrapper::RE_ShopGoldBuySteerWheel(int steerId, int coin) {
    Trace("RE_ShopGoldBuySteerWheel", steerId, coin);
    Resource(Flow::Sink, "gold", static_cast<float>(coin), "steer_get", "steer_" + N(steerId));
}
void GAWrapper::RE_ShopVideoGotSteerWheel(int steerId) {
    Trace("RE_ShopVideoGotSteerWheel", steerId);
    Resource(Flow::Sink, "videoAd", 1, "steer_get", "steer_" + N(steerId));
}
void GAWrapper::RE_ShopVideoGotCar(int carId) {
    Trace("RE_ShopVideoGotCar", carId);
    Resource(Flow::Sink, "videoAd", 1, "car_get", "car_" + N(carId));
}
void GAWrapper::RE_ShopVideoGotColor(int carId, int colorId) {
    Trace("RE_ShopVideoGotColor", carId, colorId);
    Resource(Flow::Sink, "videoAd", 1, "color_get", "color_" + N(carId) + "_" + N(colorId));
}
void GAWrapper::RE_ShopBuySkin(int skinid, int cost) {
    Trace("RE_ShopBuySkin", skinid, cost);
    Resource(Flow::Sink, "gold", static_cast<float>(cost), "skin", "skin_" + N(skinid));
}
void GAWrapper::RE_VideoSkin() {
    Trace("RE_VideoSkin");
    Resource(Flow::Source, "skin", 1, "Skin_get", "videoAd");
}
void GAWrapper::RE_TimeRevive() {
    Trace("RE_TimeRevive");
    Resource(Flow::Source, "time", 5, "continue", "videoAd");
}
void GAWrapper::RE_VideoDoubleCoin() {
    Trace("RE_VideoDoubleCoin");
    Resource(Flow::Source, "chance", 1, "bonus_coins", "videoAd");
}
void GAWrapper::RE_VideoTwoKey() {
    Trace("RE_VideoTwoKey");
    Resource(Flow::Source, "key", 2, "key_get", "videoAd");
}
void GAWrapper::RE_ShopVideoSkin() {
    Trace("RE_ShopVideoSkin");
    Resource(Flow::Source, "skin", 1, "skin_get", "ramdom_video");
}
void GAWrapper::RE_CoinRevive() {
    Trace("RE_CoinRevive");
    Resource(Flow::Source, "life", 1, "continue", "gold");
}
void GAWrapper::RE_VideoSkip() {
    Trace("RE_VideoSkip");
    Resource(Flow::Source, "skip", 1, "skip_get", "videoAd");
}

// ---------------------------------------------------------------------------------------------
// Remote values and the A/B test

bool GAWrapper::ShowAd() { return GetRemoteInt("show_ad", 1) != 0; }
int GAWrapper::InterstitialRuler() { return GetRemoteInt("in_ruler", 0); }
int GAWrapper::InterstitialStartLevel() { return GetRemoteInt("in_startlv", 3); }
int GAWrapper::InterstitialInterval() { return GetRemoteInt("in_interval", 15); }
int GAWrapper::InterstitialLevel() { return GetRemoteInt("in_played", 1); }
bool GAWrapper::IsShowUIBanner() { return GetRemoteInt("banner", 0) == 1; }
int GAWrapper::InterstitialOrderRuler() { return GetRemoteInt("in_order", 0); }
int GAWrapper::revive_ruler() { return GetRemoteInt("revive_ruler", 0); }

int GAWrapper::GetRemoteInt(const std::string& key, int defaultValue) {
    AnalyticsSdk* sdk = Sdk();
    if (!sdk || !sdk->IsRemoteConfigsReady()) return defaultValue;
    const std::string text = sdk->GetRemoteConfigsValueAsString(key, N(defaultValue));
    if (std::optional<int> v = ParseInt(text)) return *v;
    // A mistyped value on the service would otherwise go unnoticed; say so once per key and text.
    if (!Instance || Instance->m_reportedBadRemote.insert(key + "=" + text).second)
        Log().warn("analytics: remote value \"{}\" is \"{}\", not a whole number; using {}", key, text,
                   defaultValue);
    return defaultValue;
}

std::string GAWrapper::GetRemoteString(const std::string& key, const std::string& defaultValue) {
    AnalyticsSdk* sdk = Sdk();
    if (!sdk || !sdk->IsRemoteConfigsReady()) return defaultValue;
    return sdk->GetRemoteConfigsValueAsString(key, defaultValue);
}

void GAWrapper::InitABTest() {
    ABTest = std::make_unique<pw::ABTest>();
    ABTest->Init("ABTest");
    if (AnalyticsSdk* sdk = Sdk()) sdk->SetCustomDimension01(ABTest->A() ? "level-a" : "level-b");
}

bool GAWrapper::IsRemoteABTest_A() {
    Trace("IsRemoteABTest_A");
    AnalyticsSdk* sdk = Sdk();
    if (!sdk || !sdk->IsRemoteConfigsReady()) return IsLastRemoteABTest_A.Value();
    const bool a = LowerAscii(GetRemoteString("Level_AB", "a")) == "a";
    IsLastRemoteABTest_A.SetValue(a);
    return a;
}

}  // namespace pw
