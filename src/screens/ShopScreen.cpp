#include "screens/ShopScreen.h"

#include "device/AudioManager.h"
#include "framework/CallLog.h"
#include "platform/GameObject.h"

namespace pw {

void ShopScreen::OnEnable() { CallLog::Call("ShopScreen.OnEnable"); }

void ShopScreen::OnClickClose() {
    if (AudioManager::Instance) AudioManager::Instance->PlayButtonSound();
    Destroy(&gameObject());
}

}  // namespace pw
