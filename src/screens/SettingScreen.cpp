/*
 * Keeps the sound and vibration switches in step with the profile. A click stores the inverted
 * setting, redraws the track picture from the stored value, reports the change and then slides the
 * knob; OnEnable makes the same updates without the slide. Start and OnDestroy tell the game
 * controller, where there is one, that the screen has opened and closed.
 */
#include "screens/SettingScreen.h"

#include "analytics/GAWrapper.h"
#include "device/AudioManager.h"
#include "gameplay/GamePlay.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "profile/Game.h"
#include "screens/SoundButton.h"
#include "screens/VibratorButton.h"

namespace pw {

namespace {
void PlayButtonSound() {
    if (AudioManager::Instance) AudioManager::Instance->PlayButtonSound();
}

// Plays `state` on `anim` from `normalizedTime` (1 jumps to its end pose).
void PlaySwitch(Animator* anim, bool on, float normalizedTime) {
    if (anim) anim->Play(SettingScreen::StateFor(on), normalizedTime);
}
}  // namespace

// Normalized time 1 puts each knob at its end pose at once; the click handlers pass 0, so there
// the knob slides.
void SettingScreen::OnEnable() {
    UpdateVibratorButton();
    UpdateSoundButton();
    PlaySwitch(VibratorAnim.get(), Game::User().VibratorEnable.Value(), 1);
    PlaySwitch(SoundAnim.get(), Game::User().SoundEnable.Value(), 1);
}

void SettingScreen::Start() {
    if (GamePlay* gp = GamePlay::Instance) gp->OnOpenSettingScreen();
}

void SettingScreen::OnDestroy() {
    // Done here rather than in OnClickClose, so the time scale returns to 1 however the screen is
    // destroyed, unless the engine is already gone.
    if (Engine::Exists()) Time::SetTimeScale(1);
    if (GamePlay* gp = GamePlay::Instance) gp->OnCloseSettingScreen();
}

// A new Ref to a child of the template belongs here too, or clones would keep pointing into the
// prototype.
void SettingScreen::RemapRefs(const CloneMap& map) {
    map.Remap(VibratorAnim);
    map.Remap(SoundAnim);
    map.Remap(VibratorImage);
    map.Remap(SoundImage);
}

void SettingScreen::UpdateVibratorButton() {
    VibratorButton::ShowVibrator(VibratorImage.get(), VibratorOnSprite, VibratorOffSprite);
}

void SettingScreen::UpdateSoundButton() {
    SoundButton::ApplySound(SoundImage.get(), SoundOnSprite, SoundOffSprite);
}

void SettingScreen::ToggleSound() {
    SoundButton::ToggleSoundSetting();
    UpdateSoundButton();
    if (GAWrapper* ga = GAWrapper::Instance) ga->DE_Sound();
}

void SettingScreen::ToggleVibrator() {
    Game::User().VibratorEnable.SetValue(!Game::User().VibratorEnable.Value());
    UpdateVibratorButton();
    if (GAWrapper* ga = GAWrapper::Instance) ga->DE_Vibrate();
}

void SettingScreen::OnClickSoundButton() {
    // The click is requested before ToggleSound changes the master volume.
    PlayButtonSound();
    ToggleSound();
    PlaySwitch(SoundAnim.get(), Game::User().SoundEnable.Value(), 0);
}

void SettingScreen::OnClickVibratorButton() {
    PlayButtonSound();
    ToggleVibrator();
    PlaySwitch(VibratorAnim.get(), Game::User().VibratorEnable.Value(), 0);
}

void SettingScreen::OnClickClose() {
    PlayButtonSound();
    Destroy(&gameObject());
}

}  // namespace pw
