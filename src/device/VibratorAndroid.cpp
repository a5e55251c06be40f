/*
 * Limits light shakes with one flag used as a gate. ShowLightShake goes on only while it is true,
 * PlayLightShake clears it and sends the pattern, and the delayed InvokeTime sets it again.
 */
#include "device/VibratorAndroid.h"

#include "framework/SceneSingleton.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/system/DeviceServices.h"

namespace pw {

void VibratorAndroid::Awake() { ClaimInstance(Instance, this, InstancePolicy::FirstStaysAcrossScenes); }
void VibratorAndroid::OnDestroy() { ReleaseInstance(Instance, this); }

// Does not test the gate itself; callers that want the limit must use ShowLightShake.
void VibratorAndroid::PlayLightShake() {
    m_isVibratoring = false;
    Vibrator(15, 30);
    Invoke("InvokeTime", vibratorTimeDelay, [this] { InvokeTime(); });
}

void VibratorAndroid::ShowLightShake() {
    if (m_isVibratoring) PlayLightShake();
}

void VibratorAndroid::InvokeTime() { m_isVibratoring = true; }

void VibratorAndroid::Vibrator(int64_t time, int64_t amplitude) {
    if (VibrationLibrary* lib = Engine::Get().device().vibration.get())
        lib->SetVibrator(gameObject().name(), {time, amplitude}, -1);
}

}  // namespace pw
