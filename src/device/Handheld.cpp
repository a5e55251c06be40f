/*
 * Passes a vibration request to the device's library; without a library the call does nothing.
 */
#include "device/Handheld.h"

#include "platform/core/Engine.h"
#include "platform/system/DeviceServices.h"
#include "profile/Game.h"

namespace pw {

void Handheld::Vibrate() {
    if (!Game::User().VibratorEnable.Value()) return;
    if (VibrationLibrary* lib = Engine::Get().device().vibration.get()) lib->Vibrate();
}

}  // namespace pw
