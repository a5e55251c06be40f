/*
 * Keeps the sound setting, the master volume and the button's picture in step. A click first
 * changes the volume and the setting, then ApplySound reads the setting back and sets the volume
 * and the picture from it.
 */
#include "screens/SoundButton.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "profile/Game.h"

namespace pw {

void SoundButton::Start() {
    UpdateSoundButton();
    if (auto* button = GetComponent<Button>()) button->onClick.AddListener(this, &SoundButton::ToggleSound);
}

void SoundButton::RemapRefs(const CloneMap& map) { map.Remap(img); }

void SoundButton::UpdateSoundButton() { ApplySound(img.get(), onSprite, offSprite); }

void SoundButton::ToggleSound() {
    ToggleSoundSetting();
    UpdateSoundButton();
}

void SoundButton::ApplySound(Image* image, const Sprite& on, const Sprite& off) {
    const bool enabled = Game::User().SoundEnable.Value();
    AudioListener::SetVolume(enabled ? 1.0f : 0.0f);
    if (image) image->SetSprite(enabled ? on : off);
}

void SoundButton::ToggleSoundSetting() {
    const float volume = AudioListener::volume();
    // The current volume decides, not the setting. At 0.5 neither branch runs, and ToggleSound's
    // following ApplySound moves the volume to 1 or 0 as the setting says.
    if (volume == 0.0f) {
        AudioListener::SetVolume(1);
        Game::User().SoundEnable.SetValue(true);
    } else if (volume == 1.0f) {
        AudioListener::SetVolume(0);
        Game::User().SoundEnable.SetValue(false);
    }
}

}  // namespace pw
