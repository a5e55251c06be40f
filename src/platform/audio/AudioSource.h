#pragma once
// A component that plays one clip at a time, as the engine's audio source: through the engine's
// sound output when there is one, otherwise silently for as long as the clip lasts in unscaled
// time (headless runs keep the same timing, frame by frame). Disabling or destroying the source
// stops it.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace pw {

class AudioSource final : public ComponentOf<AudioSource> {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;         ///< 0..1, before the master volume
    bool loop = false;        ///< play until stopped
    bool playOnAwake = true;  ///< start the clip (when there is one) as the source wakes

    AudioSource() = default;
    AudioSource(const AudioSource& o)
        : ComponentOf(o), clip(o.clip), volume(o.volume), loop(o.loop), playOnAwake(o.playOnAwake) {}

    /// Starts `clip` from its beginning, replacing what was playing. Nothing without a clip.
    void Play();
    void Stop();
    /// True from Play until the clip ends (a looping clip until Stop).
    bool isPlaying() const;

    void Awake() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    unsigned m_voice = 0;   // voice of the engine's sound output, when there is one
    bool m_silent = false;  // playing without an output
    float m_silentEnd = 0;  // unscaled time at which the silent play ends
};

}  // namespace pw
