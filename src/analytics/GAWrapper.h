#pragma once
// The analytics catalogue: every game event is sent by calling one of its named operations.
// Stand-in until the analytics layer lands: each operation records its call in the CallLog
// ("GAWrapper.PE_StartGameTimes 3") and sends nothing.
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
    /// Local A/B assignment; the game builds the same levels either way. Stand-in: true.
    bool IsRemoteABTest_A();
};

}  // namespace pw
