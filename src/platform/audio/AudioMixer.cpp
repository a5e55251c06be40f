/*
 * Sums a list of playing voices into stereo blocks, or with Skip only moves their cursors,
 * wrapping looping voices and dropping finished ones in both cases.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>

namespace pw {

AudioMixer::VoiceId AudioMixer::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    // A clip without frames would make Skip take a remainder by zero, so it never becomes a voice.
    if (!clip || clip->Frames() == 0) return 0;
    const VoiceId id = m_nextId++;
    if (m_nextId == 0) m_nextId = 1;
    m_voices.push_back({id, std::move(clip), std::clamp(volume, 0.0f, 1.0f), loop});
    return id;
}

void AudioMixer::Stop(VoiceId id) {
    std::erase_if(m_voices, [id](const Voice& v) { return v.id == id; });
}

bool AudioMixer::IsPlaying(VoiceId id) const {
    return std::any_of(m_voices.begin(), m_voices.end(), [id](const Voice& v) { return v.id == id; });
}

void AudioMixer::SetMasterVolume(float v) { m_master = std::clamp(v, 0.0f, 1.0f); }

void AudioMixer::Mix(float* out, size_t frames) {
    std::fill(out, out + frames * 2, 0.0f);
    for (Voice& v : m_voices) {
        const std::vector<float>& s = v.clip->samples;
        const size_t total = v.clip->Frames();
        const float gain = v.volume * m_master;
        for (size_t f = 0; f < frames; ++f) {
            // With a 100-frame clip and 64-frame blocks, the second block ends a one-shot after 36
            // frames, while a loop wraps and stops at cursor 28.
            if (v.cursor >= total) {
                if (!v.loop) break;
                v.cursor = 0;
            }
            out[2 * f] += s[2 * v.cursor] * gain;
            out[2 * f + 1] += s[2 * v.cursor + 1] * gain;
            ++v.cursor;
        }
    }
    std::erase_if(m_voices, [](const Voice& v) { return !v.loop && v.cursor >= v.clip->Frames(); });
    // Clipped only after all voices are summed, so 0.8 + 0.5 - 0.4 still gives 0.9.
    for (size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::Skip(size_t frames) {
    for (Voice& v : m_voices) {
        const size_t total = v.clip->Frames();
        v.cursor = v.loop ? (v.cursor + frames) % total : std::min(total, v.cursor + frames);
    }
    std::erase_if(m_voices, [](const Voice& v) { return !v.loop && v.cursor >= v.clip->Frames(); });
}

}  // namespace pw
