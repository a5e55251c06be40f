/*
 * Hooks one shared handler to the click event of each button found under the object at start; the
 * handler asks the audio manager for the sound and stays silent when there is no manager.
 */
#include "screens/UIButtonAudioRegister.h"

#include <vector>

#include "device/AudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace pw {

void UIButtonAudioRegister::Start() {
    std::vector<Button*> buttons;
    gameObject().GetComponentsInChildren<Button>(buttons, true);
    for (Button* button : buttons) button->onClick.AddListener(this, &UIButtonAudioRegister::PlayButtonSound);
}

void UIButtonAudioRegister::PlayButtonSound() {
    if (AudioManager* audio = AudioManager::Instance) audio->PlayButtonSound();
}

}  // namespace pw
