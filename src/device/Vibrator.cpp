/*
 * Sends each haptic request to its outlet without keeping state. Some calls check the player's
 * setting and then use the VibratorAndroid component or the engine's plain vibration. The coin and
 * high-score calls go straight to the haptics library without that check, so turning the setting
 * off does not silence them.
 */
#include "device/Vibrator.h"

#include "device/VibratorAndroid.h"
#include "platform/core/Engine.h"
#include "platform/system/DeviceServices.h"
#include "profile/Game.h"

namespace pw {

namespace {

bool Enabled() { return Game::User().VibratorEnable.Value(); }

void LightShake() {
    // Instance can be null, for example before the component wakes, and the shake is then dropped.
    if (VibratorAndroid* v = VibratorAndroid::Instance) v->ShowLightShake();
}

// Library calls as the game passes them: no fallback to the plain vibration, gamepad rumble
// requested, any controller.
void Impact(HapticTypes type) { Engine::Get().device().haptics->Haptic(type, false, true, -1); }

void CoinHaptic(float intensity, float sharpness, float duration) {
    HapticsSdk& h = *Engine::Get().device().haptics;
    // Android's amplitude-controlled effects arrived with API level 26.
    if (h.AndroidSDKVersion() > 25)
        h.ContinuousHaptic(intensity, sharpness, duration, HapticTypes::LightImpact, true, -1, true, true);
    else
        h.Haptic(HapticTypes::MediumImpact, false, true, -1);
}

}  // namespace

void Vibrator::VibratorMedium() {
    if (Enabled()) LightShake();
}

void Vibrator::VibratorLight() {
    if (Enabled()) LightShake();
}

void Vibrator::ImpactLight() {
    if (Enabled()) LightShake();
}

void Vibrator::VibratorDraw() {
    if (!Enabled()) return;
    // Calls Vibrator directly, so this neither waits for the light-shake gate nor closes it; draws
    // may follow each other faster than 0.15 s.
    if (VibratorAndroid* v = VibratorAndroid::Instance) v->Vibrator(5, 25);
}

void Vibrator::Vibrate() {
    if (Enabled()) Engine::Get().device().vibration->Vibrate();
}

void Vibrator::VibratorHeavy() {}
void Vibrator::VibrateDefault() {}

void Vibrator::OnUICoinApear() { Impact(HapticTypes::MediumImpact); }

void Vibrator::OnUICoinCollect() { Impact(HapticTypes::MediumImpact); }

void Vibrator::OnInCreaseCoin() { CoinHaptic(1, 0.18f, 0.06f); }

void Vibrator::OnInDereaseCoin() { CoinHaptic(0.71f, 0.2f, 0.3f); }

void Vibrator::OnEnterHighScoreStart() { Impact(HapticTypes::HeavyImpact); }

void Vibrator::OnEnterHighScoreLine() { Impact(HapticTypes::HeavyImpact); }

}  // namespace pw
