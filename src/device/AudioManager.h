#pragma once
// Short sound effects by name. Each request is recorded in the CallLog ("AudioManager.PlaySound box
// open 0.75") and played through the engine's sound output when there is one (not headless). The
// source pool and the scene's clip list come with the sound layer.
#include <string>

#include "platform/Behaviour.h"

namespace pw {

class AudioManager : public BehaviourOf<AudioManager> {
public:
    /// The live player; every caller plays through it.
    static AudioManager* Instance;

    void Awake() override;
    void OnDestroy() override;

    /// Plays the clip `name` at `volume` (0..1).
    void PlaySound(const std::string& name, float volume);
    /// The click of a UI button.
    void PlayButtonSound();
};

}  // namespace pw
