#pragma once
// The analytics catalogue: every game event is sent by calling one of its named operations.
// Stand-in until the analytics layer lands: each operation records its call in the CallLog
// ("GAWrapper.PE_StartGameTimes 3") and sends nothing.
#include <string>

#include "platform/Behaviour.h"

namespace pw {

class GAWrapper : public BehaviourOf<GAWrapper> {
public:
    /// The live catalogue; set when the first copy wakes, none after it is destroyed.
    static GAWrapper* Instance;

    void Awake() override;
    void OnDestroy() override;

    // Progression events of a level's life.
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

    // Controls of the in-game HUD.
    void PE_Click_Undo(int level);
    void PE_Click_NextLevel(int level);
    void PE_ResetClick(int level);
    void PE_CompleteReplaypageTimes(int level);
    void PE_SkipClick(int level);
    void PE_ClickShop(int level);
    void DE_Shop();

    // Settings and reminders.
    void DE_Sound();
    void DE_Vibrate();
    void DE_PushEnter();

    // The skin shop.
    void PE_Shop_CoinUnlock(int level);
    void PE_Shop_VideoUnlock(int level);
    void PE_Shop_CoinGet(int level);
    /// Local A/B assignment; the game builds the same levels either way. Stand-in: true.
    bool IsRemoteABTest_A();

    // Read by the ad layer. Stand-ins answer the documented defaults.
    /// Start-up has finished. Stand-in: false.
    static bool Inited();
    /// Sends a design event with this text.
    static void NewDesignEvent(const std::string& eventName);
    /// Remote "show_ad" (default 1): false only when it is 0.
    static bool ShowAd();
    /// Remote "in_ruler" (default 0): 0 the time rule, else the level rule.
    static int InterstitialRuler();
    /// Remote "in_startlv" (default 3).
    static int InterstitialStartLevel();
    /// Remote "in_interval" (default 15).
    static int InterstitialInterval();
    /// Remote "in_played" (default 1).
    static int InterstitialLevel();
    /// Remote "banner" (default 0): true only when it is 1.
    static bool IsShowUIBanner();
};

}  // namespace pw
