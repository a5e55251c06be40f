#pragma once
// Haptic feedback facade (static, no state). Operations end in one of three outlets: the light
// shake of VibratorAndroid (gated to one per 0.15 s), the engine's default device vibration, or the
// haptics library. Those marked "setting" do nothing while User.VibratorEnable is false, read at
// the moment of the call. The effects that follow go to the device journal
// (Engine::device().Journal()).
namespace pw {

class Vibrator {
public:
    /// Setting. The light shake when its gate is open (a good placed or erased, a level won).
    static void VibratorMedium();
    /// Setting. Same as VibratorMedium.
    static void VibratorLight();
    /// Setting. Same as VibratorMedium.
    static void ImpactLight();
    /// Setting. VibratorAndroid::Vibrator(5, 25).
    static void VibratorDraw();
    /// Setting. The engine's default device vibration.
    static void Vibrate();
    /// Nothing.
    static void VibratorHeavy();
    /// Nothing.
    static void VibrateDefault();
    /// One medium-impact haptic (a coin shows up), whatever the setting.
    static void OnUICoinApear();
    /// One medium-impact haptic (a flying coin arrives), whatever the setting.
    static void OnUICoinCollect();
    /// From Android API level 26: a continuous haptic 1 / 0.18 / 0.06 s (light impact as fallback);
    /// below: one medium impact. Whatever the setting.
    static void OnInCreaseCoin();
    /// From Android API level 26: a continuous haptic 0.71 / 0.2 / 0.3 s (light impact as fallback);
    /// below: one medium impact. Whatever the setting.
    static void OnInDereaseCoin();
    /// One heavy-impact haptic, whatever the setting.
    static void OnEnterHighScoreStart();
    static void OnEnterHighScoreLine();
};

}  // namespace pw
