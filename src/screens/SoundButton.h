#pragma once
// A stand-alone sound switch for any place in the UI (needs a Button on its object). The sound
// setting acts through the master volume: 1 on, 0 off. The settings screen uses the same rules
// (ApplySound, ToggleSoundSetting).
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/ui/Sprite.h"

namespace pw {

class Image;

class SoundButton final : public BehaviourOf<SoundButton> {
public:
    Ref<Image> img;
    Sprite onSprite, offSprite;

    void Start() override;
    void OnEnable() override { UpdateSoundButton(); }
    void RemapRefs(const CloneMap& map) override;

    /// Master volume and picture from User.SoundEnable.
    void UpdateSoundButton();
    /// The sound toggle, without analytics.
    void ToggleSound();

    /// Sets the master volume to 1 or 0 from User.SoundEnable and shows `on` or `off` on `image`
    /// (when there is one).
    static void ApplySound(Image* image, const Sprite& on, const Sprite& off);
    /// A master volume of exactly 0 becomes 1 and the setting true, exactly 1 becomes 0 and false
    /// (saved at once); any other volume keeps the setting.
    static void ToggleSoundSetting();
};

}  // namespace pw
