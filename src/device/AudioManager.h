#pragma once
// Short sound effects by name. Stand-in until the sound layer lands: each request is recorded in
// the CallLog ("AudioManager.PlaySound box open 0.75") and nothing is played.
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
