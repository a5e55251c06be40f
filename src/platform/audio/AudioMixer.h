#pragma once
// Mixes playing voices into interleaved stereo float frames. Pure computation with no device and no
// locking: AudioOut calls it from the audio thread under the device lock, tests call it directly.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace pw {

class AudioMixer {
public:
    using VoiceId = uint32_t;  ///< 0 is never a voice

    /// Starts `clip` at `volume` (clamped to 0..1). The clip is shared so it outlives its voices.
    VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop);
    void Stop(VoiceId id);
    void StopAll() { m_voices.clear(); }
    bool IsPlaying(VoiceId id) const;
    size_t PlayingCount() const { return m_voices.size(); }

    /// Scales everything mixed (0 silences, voices still advance and end as usual).
    void SetMasterVolume(float v);
    float MasterVolume() const { return m_master; }

    /// Overwrites `frames` stereo frames of `out` with the mix and advances every voice; finished
    /// voices are dropped. Sums beyond full scale are clipped.
    void Mix(float* out, size_t frames);
    /// Advances every voice by `frames` without producing sound (keeps time when there is no device).
    void Skip(size_t frames);

private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        float volume;
        bool loop;
        size_t cursor = 0;  // next frame
    };
    std::vector<Voice> m_voices;
    VoiceId m_nextId = 1;
    float m_master = 1;
};

}  // namespace pw
