/*
 * Plays a clip as a voice of the engine's output or, when there is no output, as a silent stretch
 * of unscaled time; m_voice and m_silent tell which of the two applies.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioOut.h"
#include "platform/core/Engine.h"

namespace pw {

void AudioSource::Awake() {
    if (playOnAwake && clip) Play();
}

void AudioSource::Play() {
    Stop();
    if (!clip) return;
    if (AudioOut* out = Engine::Get().audio()) {
        m_voice = out->Play(clip, volume, loop);
        return;
    }
    m_silent = true;
    // A 2 s clip started at unscaled time 10 counts as playing until 12.
    m_silentEnd = Engine::Get().time().unscaledTime + clip->Seconds();
}

void AudioSource::Stop() {
    if (m_voice && Engine::Exists())
        if (AudioOut* out = Engine::Get().audio()) out->Stop(m_voice);
    m_voice = 0;
    m_silent = false;
}

bool AudioSource::isPlaying() const {
    if (m_voice) {
        AudioOut* out = Engine::Get().audio();
        return out && out->IsPlaying(m_voice);
    }
    return m_silent && (loop || Engine::Get().time().unscaledTime < m_silentEnd);
}

}  // namespace pw
