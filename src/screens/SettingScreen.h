#pragma once
// The settings screen: a sound switch and a vibration switch, each a track picture (on or off) with
// a knob animated between the states "On" and "Off". Switching stores the setting at once; sound
// acts through the master volume, vibration is read by every haptic call. Opened under the
// registry's Top layer; closing it destroys it, and its destruction sets the time scale to 1.
#include "platform/core/Object.h"
#include "platform/ui/Sprite.h"
#include "screens/UIScreen.h"

namespace pw {

class Animator;
class Image;

class SettingScreen final : public BehaviourOf<SettingScreen, UIScreen> {
public:
    Ref<Animator> VibratorAnim;  ///< the vibration switch's knob: states "On" and "Off"
    Ref<Animator> SoundAnim;     ///< the sound switch's knob: states "On" and "Off"
    Ref<Image> VibratorImage;
    Sprite VibratorOnSprite, VibratorOffSprite;
    Ref<Image> SoundImage;
    Sprite SoundOnSprite, SoundOffSprite;

    /// Updates both pictures (and the master volume) and jumps each knob to the end of its state.
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const CloneMap& map) override;

    void UpdateVibratorButton();
    /// Master volume 1 and the on picture when sound is on; 0 and the off picture otherwise.
    void UpdateSoundButton();
    /// The sound toggle, then DE_Sound.
    void ToggleSound();
    /// Inverts the vibration setting (saved at once), updates its picture, then DE_Vibrate.
    void ToggleVibrator();

    // ---- controls ----
    void OnClickSoundButton();
    void OnClickVibratorButton();
    /// The screen goes away.
    void OnClickClose();

    /// Name of the state that shows `on`.
    static const char* StateFor(bool on) { return on ? "On" : "Off"; }
};

}  // namespace pw
