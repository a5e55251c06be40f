#pragma once
// Gives every button below its object (inactive ones included) the click sound "PopUp" when it
// starts. Buttons made later are not covered.
#include "platform/core/Behaviour.h"

namespace pw {

class UIButtonAudioRegister final : public BehaviourOf<UIButtonAudioRegister> {
public:
    void Start() override;
    /// The click ("PopUp" at full volume, once a frame: AudioManager::PlayButtonSound).
    void PlayButtonSound();
};

}  // namespace pw
