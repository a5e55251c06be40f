#include "screens/SettingScreen.h"

#include "device/AudioManager.h"
#include "framework/CallLog.h"
#include "platform/GameObject.h"

namespace pw {

void SettingScreen::OnEnable() { CallLog::Call("SettingScreen.OnEnable"); }

void SettingScreen::OnClickClose() {
    if (AudioManager::Instance) AudioManager::Instance->PlayButtonSound();
    Destroy(&gameObject());
}

}  // namespace pw
