/*
 * Turns the game's named operations into analytics events, times rewarded videos and reads the
 * values set on the service. An operation hands its own name and arguments to Send, which makes
 * texts of them; SendRow finds the catalogue row, fills it and calls the SDK method for the row's
 * kind. Events, timers and remote reads reach the SDK through Sdk(), so without an engine events
 * are dropped and remote reads answer their defaults. Awake has to run first for the A/B group,
 * the stored switch and the remote-values listener to be set up, and OnDestroy undoes the
 * subscription.
 */
#include "analytics/GAWrapper.h"

#include <array>
#include <cassert>
#include <cctype>
#include <charconv>
#include <optional>
#include <span>
#include <vector>

#include "analytics/EventCatalogue.h"
#include "analytics/TextCase.h"
#include "framework/SceneSingleton.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/AnalyticsSdk.h"

namespace pw {

namespace {

using Status = AnalyticsSdk::ProgressionStatus;
using Flow = AnalyticsSdk::ResourceFlow;

// Null when there is no engine, which lets the static operations be called at any moment; callers
// must test the result before using it.
AnalyticsSdk* Sdk() { return Engine::Exists() ? &Engine::Get().analytics() : nullptr; }

std::string N(int v) { return std::to_string(v); }

// An operation's arguments as its catalogue row reads them.
std::string Text(int v) { return std::to_string(v); }
// A bool matches this overload exactly instead of being promoted to int, so true is sent as "true"
// and not as "1". A string literal must not be passed to Send: its pointer converts to bool ahead
// of std::string and would also become "true". Pass a std::string.
std::string Text(bool b) { return b ? "true" : "false"; }
// Hands back the caller's own string; the copy is made when Send builds its array.
const std::string& Text(const std::string& s) { return s; }

// Sends the event of `op`'s catalogue row filled with `args`.
void SendRow(std::string_view op, std::span<const std::string> args) {
    // The argument count is part of the lookup because __func__ holds no parameter types:
    // Ad_Inter_Show_Times exists with one argument and with two, and only the count tells the two
    // apart.
    const CatalogueRow* row = FindCatalogueRow(op, args.size());
    // Checked before the engine is looked at, so in a build with assertions a missing row shows up
    // even where nothing could be sent. With NDEBUG the test below drops the event instead.
    assert(row && "every GAWrapper operation that sends has its row in EventCatalogue.cpp");
    AnalyticsSdk* sdk = Sdk();
    if (!row || !sdk) return;
    const CatalogueEvent e = FillCatalogueRow(*row, args);
    using S = CatalogueRow::Status;
    switch (row->kind) {
        case CatalogueRow::Kind::Progression: {
            // A progression row whose status is neither Start nor Complete is sent as Fail, so a
            // new status value needs its own branch here.
            const Status status = row->status == S::Start      ? Status::Start
                                  : row->status == S::Complete ? Status::Complete
                                                               : Status::Fail;
            // Stays empty when the row yields no value, so the SDK is told that there is no score
            // rather than a score of 0.
            std::optional<int> score;
            if (e.value) score = static_cast<int>(*e.value);
            sdk->AddProgressionEvent(status, e.texts, score);
            break;
        }
        case CatalogueRow::Kind::Design:
            // A design row must yield at least one text, its event id; at() checks the index
            // instead of reading past the end.
            sdk->AddDesignEvent(e.texts.at(0));
            break;
        case CatalogueRow::Kind::Resource:
            // A resource row must yield three texts, passed on in their order around the amount. A
            // status other than Sink counts as Source, and a row without a value sends the amount
            // 0.
            sdk->AddResourceEvent(row->status == S::Sink ? Flow::Sink : Flow::Source, e.texts.at(0),
                                  static_cast<float>(e.value.value_or(0)), e.texts.at(1), e.texts.at(2));
            break;
    }
}

// One named operation: its catalogue row, with these arguments.
template <class... Args>
void Send(std::string_view op, const Args&... args) {
    // Owns the texts while SendRow views them through a span, which must not be kept after the
    // call. PE_ResetClickCount(7, 3) gives {"7", "3"}; an operation without arguments gives an
    // empty array and so looks up a count of 0.
    const std::array<std::string, sizeof...(Args)> texts{Text(args)...};
    SendRow(op, texts);
}

// A signed 32-bit decimal, as the service's integer values are written; blanks around it are allowed.
std::optional<int> ParseInt(const std::string& text) {
    // b and e close in on the text without its blanks: " 15 " starts at 0 and 4 and ends at 1 and
    // 3. The casts to unsigned char are needed because isspace is undefined for negative char
    // values.
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    // from_chars takes a minus sign but no plus, so a plus is stepped over here. It stays in place
    // before a minus, so that "+-5" is refused and not read as -5. A lone "+" is stepped over too
    // and leaves an empty range, which is refused below.
    if (b < e && text[b] == '+' && (b + 1 == e || text[b + 1] != '-')) ++b;
    int v = 0;
    auto [end, ec] = std::from_chars(text.data() + b, text.data() + e, v);
    // The whole range must have been used: "12a" stops at the a and is refused, as is "1.5" at its
    // point. "3000000000" does not fit in an int and comes back with an error code, and a blank
    // text leaves b equal to e.
    if (b == e || ec != std::errc() || end != text.data() + e) return std::nullopt;
    return v;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Start-up, timers, pause

void GAWrapper::Awake() {
    // A copy that loses the claim returns before it touches the SDK, so there is one subscription
    // and one A/B group however many scenes contain this component.
    if (!ClaimInstance(Instance, this, InstancePolicy::FirstStaysAcrossScenes)) return;
    AnalyticsSdk& sdk = Engine::Get().analytics();
    sdk.Initialize();
    // The listener captures this, so it must not outlive the object; the number kept here is what
    // OnDestroy needs to remove it.
    m_remoteListener = sdk.AddRemoteConfigsListener([this] { OnRemoteConfigsUpdated(); });
    OnRemoteConfigsUpdated();
    InitABTest();
    IsLastRemoteABTest_A.Init();
    // Set last, so whoever sees Inited() answer true also finds ABTest made and the stored switch
    // initialised.
    s_inited = true;
}

void GAWrapper::OnDestroy() {
    // A rejected copy is destroyed as well; without this test its end would release the survivor's
    // place and turn Inited() back to false.
    if (Instance != this) return;
    // The engine may already be gone at shutdown, and then there is no SDK left to unsubscribe
    // from.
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
    // An empty placement means that no rewarded-video timer is running, so pauses outside a video
    // leave the SDK alone.
    if (currentRewardedVideoPlacement.empty()) return;
    AnalyticsSdk* sdk = Sdk();
    if (!sdk) return;
    if (paused)
        sdk->PauseTimer(currentRewardedVideoPlacement);
    else
        sdk->ResumeTimer(currentRewardedVideoPlacement);
}

void GAWrapper::StartRewardTimer(const std::string& adid) {
    // Only one placement is remembered. A second start before a stop replaces it, and from then on
    // pause and resume act on the newer timer alone.
    currentRewardedVideoPlacement = adid;
    if (AnalyticsSdk* sdk = Sdk()) sdk->StartTimer(adid);
}

int64_t GAWrapper::StopRewardTimer(const std::string& adid) {
    // Cleared whatever `adid` is, and before the engine is looked up, so a later pause cannot
    // touch a timer that has been stopped.
    currentRewardedVideoPlacement.clear();
    AnalyticsSdk* sdk = Sdk();
    // Without an engine the answer is 0, which a caller cannot tell from a timer that counted no
    // time.
    return sdk ? sdk->StopTimer(adid) : 0;
}

// ---------------------------------------------------------------------------------------------
// Level life

void GAWrapper::OnProgressionStart(int levelNumber) { Send(__func__, levelNumber); }
// __func__ is the bare method name, so that name is the key into the catalogue: renaming an
// operation here means renaming its row too. The same holds for the other one-line operations
// below.
void GAWrapper::PE_StartGameTimes(int level) { Send(__func__, level); }
void GAWrapper::PE_StartGamePeople(int level) { Send(__func__, level); }
void GAWrapper::PE_CompleteGamePeople(int level) { Send(__func__, level); }
void GAWrapper::OnProgressionComplete(int levelNumber) { Send(__func__, levelNumber); }
// Arguments reach the row by position, so their order here must agree with the order in which the
// row uses them.
void GAWrapper::PE_ResetClickCount(int level, int count) { Send(__func__, level, count); }
void GAWrapper::PE_FailGameTimes(int level) { Send(__func__, level); }
void GAWrapper::PE_FailGamePeople(int level) { Send(__func__, level); }
void GAWrapper::OnProgressionFailScore(int levelNumber) { Send(__func__, levelNumber); }
void GAWrapper::DE_Enter() { Send(__func__); }

// ---------------------------------------------------------------------------------------------
// In-game HUD

void GAWrapper::PE_Click_Undo(int level) { Send(__func__, level); }
void GAWrapper::PE_Click_NextLevel(int level) { Send(__func__, level); }
void GAWrapper::DE_Shop() { Send(__func__); }
void GAWrapper::PE_ClickShop(int level) { Send(__func__, level); }
void GAWrapper::PE_ResetClick(int level) { Send(__func__, level); }
void GAWrapper::PE_CompleteReplaypageTimes(int level) { Send(__func__, level); }
void GAWrapper::PE_SkipClick(int level) { Send(__func__, level); }

// ---------------------------------------------------------------------------------------------
// Level-complete, fail, revive and reward screens

void GAWrapper::PE_ClickNext(int level) { Send(__func__, level); }
void GAWrapper::PE_CoinReward_Click(int level) { Send(__func__, level); }
void GAWrapper::PE_SuccessPageInterstitialOnClickNext(int level) { Send(__func__, level); }
void GAWrapper::PE_ShowReviveScreen_Times(int level) { Send(__func__, level); }
void GAWrapper::PE_ShowReviveScreen_People(int level) { Send(__func__, level); }
void GAWrapper::PE_FailScreen_Retry(int level) { Send(__func__, level); }
// The flag comes first: PE_VideoReviveClick(true, 7) fills its row with "true" and then "7".
void GAWrapper::PE_VideoReviveClick(bool b, int level) { Send(__func__, b, level); }
void GAWrapper::PE_VideoRevive(int level) { Send(__func__, level); }
void GAWrapper::RE_VideRevive() { Send(__func__); }
void GAWrapper::PE_FailScreen_Restart(int level) { Send(__func__, level); }
void GAWrapper::PE_ClickRetryTimes(int level) { Send(__func__, level); }
void GAWrapper::PE_ClickRetryPeople(int level) { Send(__func__, level); }
void GAWrapper::PE_FailScreen_Skip(int level) { Send(__func__, level); }
void GAWrapper::PE_FailPageInterstitialOnClickRestart(int level) { Send(__func__, level); }
void GAWrapper::PE_SkinReward(int level) { Send(__func__, level); }
void GAWrapper::PE_SkinReward_Click(int level) { Send(__func__, level); }
void GAWrapper::PE_CarSkinClick(int level) { Send(__func__, level); }
void GAWrapper::PE_GoldClick(int level) { Send(__func__, level); }

// ---------------------------------------------------------------------------------------------
// Shop, settings, notifications, attribution

void GAWrapper::PE_Shop_VideoUnlock(int level) { Send(__func__, level); }
void GAWrapper::PE_Shop_CoinUnlock(int level) { Send(__func__, level); }
void GAWrapper::PE_Shop_CoinGet(int level) { Send(__func__, level); }
void GAWrapper::DE_Sound() { Send(__func__); }
void GAWrapper::DE_Vibrate() { Send(__func__); }
void GAWrapper::DE_PushEnter() { Send(__func__); }
void GAWrapper::DE_Tenjin(const std::string& data) { Send(__func__, data); }

// ---------------------------------------------------------------------------------------------
// Ad funnel

void GAWrapper::Ad_Banner_Req_Times() { Send(__func__); }
// The ad operations can be static because Send uses no member of the catalogue object; an engine
// is all they need.
void GAWrapper::Ad_Banner_Loaded_Times(const std::string& advertiser) { Send(__func__, advertiser); }
void GAWrapper::Ad_Banner_Show_Times(const std::string& advertiser) { Send(__func__, advertiser); }
void GAWrapper::Ad_Banner_Click_Times(const std::string& advertiser) { Send(__func__, advertiser); }
void GAWrapper::Ad_Inter_Req_Times() { Send(__func__); }
void GAWrapper::Ad_Inter_Loaded_Times(const std::string& advertiser) { Send(__func__, advertiser); }
void GAWrapper::Ad_Inter_Show_Times(const std::string& advertiser) { Send(__func__, advertiser); }
void GAWrapper::Ad_Reward_Req_Times() { Send(__func__); }
void GAWrapper::Ad_Reward_Loaded_Times(const std::string& advertiser) { Send(__func__, advertiser); }
void GAWrapper::Ad_Reward_Show_Times(const std::string& advertiser) { Send(__func__, advertiser); }

void GAWrapper::NewDesignEvent(const std::string& eventName) { Send(__func__, eventName); }

// ---------------------------------------------------------------------------------------------
// The rest of the vocabulary

void GAWrapper::Ad_Inter_Show_Times(const std::string& advertiser, int level) {
    Send(__func__, advertiser, level);
}
void GAWrapper::Ad_Inter_Click_Times(const std::string& advertiser) { Send(__func__, advertiser); }
void GAWrapper::Ad_Reward_Click_Times(const std::string& advertiser) { Send(__func__, advertiser); }
void GAWrapper::DE_ShopRandom() { Send(__func__); }
void GAWrapper::DE_ShopSelect(int id) { Send(__func__, id); }
void GAWrapper::HomePageGamePageLevelRepeatDead(int level, int dead) { Send(__func__, level, dead); }
void GAWrapper::OnUserEnterMainPageClickButtonDesignEvent() { Send(__func__); }
void GAWrapper::OnProgressionClickNextLevel(int levelNumber) { Send(__func__, levelNumber); }
void GAWrapper::PE_RankPage(int level) { Send(__func__, level); }
void GAWrapper::PE_ShopGetCar(int carId) { Send(__func__, carId); }
void GAWrapper::PE_ShopGetControl(int controlId) { Send(__func__, controlId); }
void GAWrapper::PE_ShopGetColor(int carId, int colorId) { Send(__func__, carId, colorId); }
void GAWrapper::Guide1_Straight() { Send(__func__); }
void GAWrapper::Guide2_Right() { Send(__func__); }
void GAWrapper::Guide3_Left() { Send(__func__); }
void GAWrapper::Guide4_Shift() { Send(__func__); }
void GAWrapper::Guide5_Revers() { Send(__func__); }
void GAWrapper::PE_StartMiniGameTimes(int level, const std::string& minigame) {
    Send(__func__, level, minigame);
}
void GAWrapper::PE_HeartHitTimes(int level) { Send(__func__, level); }
void GAWrapper::PE_UndoClick(int level) { Send(__func__, level); }
void GAWrapper::PE_SkinRewardClick(bool b, int level) { Send(__func__, b, level); }
void GAWrapper::PE_SKinRewardGet(int level) { Send(__func__, level); }
void GAWrapper::PE_CoinReviveClick(bool b, int level) { Send(__func__, b, level); }
void GAWrapper::PE_CoinReive(int level) { Send(__func__, level); }
void GAWrapper::PE_DoubleCoinClick(bool b, int level) { Send(__func__, b, level); }
void GAWrapper::PE_TreasureClick(bool b, int level) { Send(__func__, b, level); }
void GAWrapper::PE_DoubleCoinGet(int level) { Send(__func__, level); }
void GAWrapper::PE_TreasureGet(int level) { Send(__func__, level); }
void GAWrapper::PE_Skip(int level) { Send(__func__, level); }
void GAWrapper::PE_ReviveTimeClick(bool b, int level) { Send(__func__, b, level); }
void GAWrapper::PE_ReviveTime(int level) { Send(__func__, level); }
// Here the level comes first and the flag second, the reverse of the click operations above:
// PE_ChallengeFail(7, false) gives "7" and "false".
void GAWrapper::PE_ChallengeFail(int level, bool isTimeout) { Send(__func__, level, isTimeout); }
void GAWrapper::RE_ShopGoldBuySteerWheel(int steerId, int coin) { Send(__func__, steerId, coin); }
void GAWrapper::RE_ShopVideoGotSteerWheel(int steerId) { Send(__func__, steerId); }
void GAWrapper::RE_ShopVideoGotCar(int carId) { Send(__func__, carId); }
void GAWrapper::RE_ShopVideoGotColor(int carId, int colorId) { Send(__func__, carId, colorId); }
void GAWrapper::RE_ShopBuySkin(int skinid, int cost) { Send(__func__, skinid, cost); }
void GAWrapper::RE_VideoSkin() { Send(__func__); }
void GAWrapper::RE_TimeRevive() { Send(__func__); }
void GAWrapper::RE_VideoDoubleCoin() { Send(__func__); }
void GAWrapper::RE_VideoTwoKey() { Send(__func__); }
void GAWrapper::RE_ShopVideoSkin() { Send(__func__); }
void GAWrapper::RE_CoinRevive() { Send(__func__); }
void GAWrapper::RE_VideoSkip() { Send(__func__); }

// ---------------------------------------------------------------------------------------------
// Remote values and the A/B test

bool GAWrapper::ShowAd() { return GetRemoteInt("show_ad", 1) != 0; }
int GAWrapper::InterstitialRuler() { return GetRemoteInt("in_ruler", 0); }
int GAWrapper::InterstitialStartLevel() { return GetRemoteInt("in_startlv", 3); }
int GAWrapper::InterstitialInterval() { return GetRemoteInt("in_interval", 15); }
int GAWrapper::InterstitialLevel() { return GetRemoteInt("in_played", 1); }
// Stricter than ShowAd: a remote 2 switches ads on there but leaves the banner off here.
bool GAWrapper::IsShowUIBanner() { return GetRemoteInt("banner", 0) == 1; }
int GAWrapper::InterstitialOrderRuler() { return GetRemoteInt("in_order", 0); }
int GAWrapper::revive_ruler() { return GetRemoteInt("revive_ruler", 0); }

// Shared by the integer settings above. It goes from readiness through text to a parsed number and
// falls back to the default at each stage, so callers need no error handling. The number is not
// limited to a range; a negative remote value reaches the caller as it is.
int GAWrapper::GetRemoteInt(const std::string& key, int defaultValue) {
    AnalyticsSdk* sdk = Sdk();
    if (!sdk || !sdk->IsRemoteConfigsReady()) return defaultValue;
    // The SDK deals in texts, so the default travels as text and comes back through the same
    // parser: "in_startlv" without a remote value gives "3" and then 3.
    const std::string text = sdk->GetRemoteConfigsValueAsString(key, N(defaultValue));
    // Only a text that fails to parse goes on to the warning. insert() reports true the first time
    // a key and text are seen, so a changed bad text is logged again. Without a live catalogue
    // there is no set to remember it, and each failed read logs.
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
    // The text is returned untrimmed and unchecked; comparing it loosely is up to the caller, as
    // IsRemoteABTest_A does with letter case.
    return sdk->GetRemoteConfigsValueAsString(key, defaultValue);
}

void GAWrapper::InitABTest() {
    // The pw:: is required because the member ABTest hides the class of the same name here. A
    // second call would replace the object and leave earlier pointers to it dangling.
    ABTest = std::make_unique<pw::ABTest>();
    ABTest->Init("ABTest");
    // The group exists by now even without an engine; only the report is skipped then.
    if (AnalyticsSdk* sdk = Sdk()) sdk->SetCustomDimension01(ABTest->A() ? "level-a" : "level-b");
}

bool GAWrapper::IsRemoteABTest_A() {
    AnalyticsSdk* sdk = Sdk();
    // Nothing is stored on this path, so a level loaded before the values arrive repeats the
    // previous answer without overwriting it.
    if (!sdk || !sdk->IsRemoteConfigsReady()) return IsLastRemoteABTest_A.Value();
    // "A" and "a" answer true and "b" answers false; a key missing on the service falls back to
    // "a" and so also answers true.
    const bool a = LowerAscii(GetRemoteString("Level_AB", "a")) == "a";
    // Stored on each ready read, so that the next read made too early agrees with the service's
    // latest answer.
    IsLastRemoteABTest_A.SetValue(a);
    return a;
}

}  // namespace pw
