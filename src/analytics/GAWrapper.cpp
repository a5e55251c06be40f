#include "analytics/GAWrapper.h"

#include "framework/CallLog.h"
#include "framework/SceneSingleton.h"

namespace pw {

GAWrapper* GAWrapper::Instance = nullptr;

void GAWrapper::Awake() { ClaimInstance(Instance, this, true); }
void GAWrapper::OnDestroy() { ReleaseInstance(Instance, this); }

void GAWrapper::OnProgressionStart(int levelNumber) {
    CallLog::Call("GAWrapper.OnProgressionStart", levelNumber);
}
void GAWrapper::PE_StartGameTimes(int level) { CallLog::Call("GAWrapper.PE_StartGameTimes", level); }
void GAWrapper::PE_StartGamePeople(int level) { CallLog::Call("GAWrapper.PE_StartGamePeople", level); }
void GAWrapper::PE_CompleteGamePeople(int level) { CallLog::Call("GAWrapper.PE_CompleteGamePeople", level); }
void GAWrapper::OnProgressionComplete(int levelNumber) {
    CallLog::Call("GAWrapper.OnProgressionComplete", levelNumber);
}
void GAWrapper::PE_ResetClickCount(int level, int count) {
    CallLog::Call("GAWrapper.PE_ResetClickCount", level, count);
}
void GAWrapper::PE_FailGameTimes(int level) { CallLog::Call("GAWrapper.PE_FailGameTimes", level); }
void GAWrapper::PE_FailGamePeople(int level) { CallLog::Call("GAWrapper.PE_FailGamePeople", level); }
void GAWrapper::OnProgressionFailScore(int levelNumber) {
    CallLog::Call("GAWrapper.OnProgressionFailScore", levelNumber);
}
void GAWrapper::DE_Enter() { CallLog::Call("GAWrapper.DE_Enter"); }
void GAWrapper::PE_Click_Undo(int level) { CallLog::Call("GAWrapper.PE_Click_Undo", level); }
void GAWrapper::PE_Click_NextLevel(int level) { CallLog::Call("GAWrapper.PE_Click_NextLevel", level); }
void GAWrapper::PE_ResetClick(int level) { CallLog::Call("GAWrapper.PE_ResetClick", level); }
void GAWrapper::PE_CompleteReplaypageTimes(int level) {
    CallLog::Call("GAWrapper.PE_CompleteReplaypageTimes", level);
}
void GAWrapper::PE_SkipClick(int level) { CallLog::Call("GAWrapper.PE_SkipClick", level); }
void GAWrapper::PE_ClickShop(int level) { CallLog::Call("GAWrapper.PE_ClickShop", level); }
void GAWrapper::DE_Shop() { CallLog::Call("GAWrapper.DE_Shop"); }
void GAWrapper::DE_Sound() { CallLog::Call("GAWrapper.DE_Sound"); }
void GAWrapper::DE_Vibrate() { CallLog::Call("GAWrapper.DE_Vibrate"); }
void GAWrapper::DE_PushEnter() { CallLog::Call("GAWrapper.DE_PushEnter"); }
void GAWrapper::PE_Shop_CoinUnlock(int level) { CallLog::Call("GAWrapper.PE_Shop_CoinUnlock", level); }
void GAWrapper::PE_Shop_VideoUnlock(int level) { CallLog::Call("GAWrapper.PE_Shop_VideoUnlock", level); }
void GAWrapper::PE_Shop_CoinGet(int level) { CallLog::Call("GAWrapper.PE_Shop_CoinGet", level); }
bool GAWrapper::IsRemoteABTest_A() {
    CallLog::Call("GAWrapper.IsRemoteABTest_A");
    return true;
}

bool GAWrapper::Inited() { return false; }
void GAWrapper::NewDesignEvent(const std::string& eventName) {
    CallLog::Call("GAWrapper.NewDesignEvent", eventName);
}
bool GAWrapper::ShowAd() { return true; }
int GAWrapper::InterstitialRuler() { return 0; }
int GAWrapper::InterstitialStartLevel() { return 3; }
int GAWrapper::InterstitialInterval() { return 15; }
int GAWrapper::InterstitialLevel() { return 1; }
bool GAWrapper::IsShowUIBanner() { return false; }

}  // namespace pw
