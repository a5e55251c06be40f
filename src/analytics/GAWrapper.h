#pragma once
// The analytics catalogue: the one component through which the game reports to the analytics
// service. Each operation sends exactly one event through the analytics SDK (Engine::analytics()):
// its row of the catalogue (analytics/EventCatalogue.cpp: kind, status, texts, value), filled with its
// arguments. docs/analytics.md lists every row with the moment it is sent.
// Families by prefix: PE_ and OnProgression* send progression events, DE_ and Ad_ design events,
// RE_ resource events. A level number is written in decimal ("7").
//
// Start-up (Awake), in this order: a second catalogue destroys its own object and stops; the first
// survives scene changes and becomes Instance; the SDK is initialised; the remote-values handler is
// subscribed and called once; the local A/B group is drawn and reported; IsLastRemoteABTest_A is
// read; Inited turns true.
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "analytics/ABTest.h"
#include "framework/BoolAttrValue.h"
#include "platform/core/Behaviour.h"
#include "platform/core/EngineField.h"
#include "platform/core/InstanceSlot.h"

namespace pw {

/// Whether the analytics SDK was started in this game (one per engine).
struct GAWrapperRunState {
    bool inited = false;
};

class GAWrapper : public BehaviourOf<GAWrapper> {
public:
    GAWrapper() = default;
    GAWrapper(const GAWrapper& o) : BehaviourOf<GAWrapper>(o) {}

    /// The live catalogue; set when the first copy wakes, none after it is destroyed.
    static constexpr InstanceSlot<GAWrapper> Instance{};
    /// False until start-up has finished, then true (the ad adapters wait for it).
    static bool Inited() { return s_inited; }

    /// The local A/B group of this install (made at start-up).
    std::unique_ptr<pw::ABTest> ABTest;
    /// The last answer of the remote "Level_AB" switch, persisted; true until the first answer.
    BoolAttrValue IsLastRemoteABTest_A{"IsLastRemoteABTest_A", true};
    /// The placement whose rewarded-video timer runs, or empty.
    std::string currentRewardedVideoPlacement;

    void Awake() override;
    void OnDestroy() override;
    /// Pauses the running rewarded-video timer in the background and resumes it on return.
    void OnApplicationPause(bool paused) override;

    // --- Rewarded-video timing (the ad network adapters) ---
    /// Remembers `adid` as the current placement and starts the SDK's timer under it.
    void StartRewardTimer(const std::string& adid);
    /// Stops the timer under `adid`, forgets the current placement; answers the time counted (ms).
    int64_t StopRewardTimer(const std::string& adid);

    // --- Level life (game controller) ---
    void OnProgressionStart(int levelNumber);
    void PE_StartGameTimes(int level);
    void PE_StartGamePeople(int level);
    void PE_CompleteGamePeople(int level);
    void OnProgressionComplete(int levelNumber);
    void PE_ResetClickCount(int level, int count);
    void PE_FailGameTimes(int level);
    void PE_FailGamePeople(int level);
    void OnProgressionFailScore(int levelNumber);
    /// Design event "homepage:enter", once per run.
    void DE_Enter();

    // --- In-game HUD ---
    void PE_Click_Undo(int level);
    void PE_Click_NextLevel(int level);
    void DE_Shop();
    void PE_ClickShop(int level);
    void PE_ResetClick(int level);
    void PE_CompleteReplaypageTimes(int level);
    void PE_SkipClick(int level);

    // --- Level-complete, fail, revive and reward screens ---
    void PE_ClickNext(int level);
    void PE_CoinReward_Click(int level);
    void PE_SuccessPageInterstitialOnClickNext(int level);
    void PE_ShowReviveScreen_Times(int level);
    void PE_ShowReviveScreen_People(int level);
    void PE_FailScreen_Retry(int level);
    void PE_VideoReviveClick(bool b, int level);
    void PE_VideoRevive(int level);
    void RE_VideRevive();
    void PE_FailScreen_Restart(int level);
    void PE_ClickRetryTimes(int level);
    void PE_ClickRetryPeople(int level);
    void PE_FailScreen_Skip(int level);
    void PE_FailPageInterstitialOnClickRestart(int level);
    void PE_SkinReward(int level);
    void PE_SkinReward_Click(int level);
    void PE_CarSkinClick(int level);
    void PE_GoldClick(int level);

    // --- Shop, settings, notifications, attribution ---
    void PE_Shop_VideoUnlock(int level);
    void PE_Shop_CoinUnlock(int level);
    void PE_Shop_CoinGet(int level);
    void DE_Sound();
    void DE_Vibrate();
    void DE_PushEnter();
    /// Design event "tenjin:" followed by `data`.
    void DE_Tenjin(const std::string& data);

    // --- Ad funnel (class-level: callable before or without the catalogue) ---
    static void Ad_Banner_Req_Times();
    static void Ad_Banner_Loaded_Times(const std::string& advertiser);
    static void Ad_Banner_Show_Times(const std::string& advertiser);
    static void Ad_Banner_Click_Times(const std::string& advertiser);
    static void Ad_Inter_Req_Times();
    static void Ad_Inter_Loaded_Times(const std::string& advertiser);
    static void Ad_Inter_Show_Times(const std::string& advertiser);
    static void Ad_Reward_Req_Times();
    static void Ad_Reward_Loaded_Times(const std::string& advertiser);
    static void Ad_Reward_Show_Times(const std::string& advertiser);
    /// A design event with the id `eventName`, for the ad layer's own debug events.
    static void NewDesignEvent(const std::string& eventName);

    // --- The rest of the vocabulary (no screen of this game sends these today) ---
    static void Ad_Inter_Show_Times(const std::string& advertiser, int level);
    static void Ad_Inter_Click_Times(const std::string& advertiser);
    static void Ad_Reward_Click_Times(const std::string& advertiser);
    void DE_ShopRandom();
    void DE_ShopSelect(int id);
    void HomePageGamePageLevelRepeatDead(int level, int dead);
    void OnUserEnterMainPageClickButtonDesignEvent();
    void OnProgressionClickNextLevel(int levelNumber);
    void PE_RankPage(int level);
    void PE_ShopGetCar(int carId);
    void PE_ShopGetControl(int controlId);
    void PE_ShopGetColor(int carId, int colorId);
    void Guide1_Straight();
    void Guide2_Right();
    void Guide3_Left();
    void Guide4_Shift();
    void Guide5_Revers();
    void PE_StartMiniGameTimes(int level, const std::string& minigame);
    void PE_HeartHitTimes(int level);
    void PE_UndoClick(int level);
    void PE_SkinRewardClick(bool b, int level);
    void PE_SKinRewardGet(int level);
    void PE_CoinReviveClick(bool b, int level);
    void PE_CoinReive(int level);
    void PE_DoubleCoinClick(bool b, int level);
    void PE_TreasureClick(bool b, int level);
    void PE_DoubleCoinGet(int level);
    void PE_TreasureGet(int level);
    void PE_Skip(int level);
    void PE_ReviveTimeClick(bool b, int level);
    void PE_ReviveTime(int level);
    void PE_ChallengeFail(int level, bool isTimeout);
    void RE_ShopGoldBuySteerWheel(int steerId, int coin);
    void RE_ShopVideoGotSteerWheel(int steerId);
    void RE_ShopVideoGotCar(int carId);
    void RE_ShopVideoGotColor(int carId, int colorId);
    void RE_ShopBuySkin(int skinid, int cost);
    void RE_VideoSkin();
    void RE_TimeRevive();
    void RE_VideoDoubleCoin();
    void RE_VideoTwoKey();
    void RE_ShopVideoSkin();
    void RE_CoinRevive();
    void RE_VideoSkip();

    // --- Remote values: read afresh from the SDK on every access, with these defaults ---
    /// "show_ad", default 1: true when not 0.
    static bool ShowAd();
    /// "in_ruler", default 0: 0 selects the time rule of interstitial pacing, else the level rule.
    static int InterstitialRuler();
    /// "in_startlv", default 3: first level on which interstitials may show.
    static int InterstitialStartLevel();
    /// "in_interval", default 15: seconds that must pass between interstitials (time rule).
    static int InterstitialInterval();
    /// "in_played", default 1: levels that must pass between interstitials (level rule).
    static int InterstitialLevel();
    /// "banner", default 0: true only when exactly 1.
    static bool IsShowUIBanner();
    /// "in_order", default 0.
    static int InterstitialOrderRuler();
    /// "revive_ruler", default 0.
    static int revive_ruler();

    /// When the remote values are ready, the text under `key` parsed as a signed 32-bit decimal;
    /// otherwise, or when it does not parse (logged once per key and text), `defaultValue`.
    static int GetRemoteInt(const std::string& key, int defaultValue);
    /// When ready, the remote text under `key` (else `defaultValue`); otherwise `defaultValue`.
    static std::string GetRemoteString(const std::string& key, const std::string& defaultValue);

    /// Makes the local A/B group under "ABTest" and reports it as the first custom dimension
    /// ("level-a" or "level-b"). Called once during start-up.
    void InitABTest();
    /// The remote "Level_AB" switch, asked at every level load: when the remote values are not
    /// ready, the stored last answer; otherwise whether the text (fallback "a") is "a" in any
    /// letter case, which is stored and answered.
    bool IsRemoteABTest_A();

private:
    void OnRemoteConfigsUpdated();

    static constexpr EngineField<&GAWrapperRunState::inited> s_inited{};
    int m_remoteListener = 0;
    std::set<std::string> m_reportedBadRemote;  // "key=text" already logged as unparsable
};

}  // namespace pw
