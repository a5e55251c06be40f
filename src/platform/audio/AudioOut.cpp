#include "platform/audio/AudioOut.h"

#include <SDL2/SDL.h>

#include "platform/Log.h"

namespace pw {

AudioOut::AudioOut(const Desc& desc) : m_desc(desc) {
    m_silentClock = SDL_GetPerformanceCounter();
    if (!desc.openDevice) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log().warn("audio: no output device, running silent ({})", SDL_GetError());
        return;
    }
    m_audioInit = true;
    SDL_AudioSpec want{};
    want.freq = desc.sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioOut::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to the hardware's format, so the mixer always sees this one.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (m_device == 0) {
        Log().warn("audio: no output device, running silent ({})", SDL_GetError());
        return;
    }
    SDL_PauseAudioDevice(m_device, 0);
    Log().info("audio: {} Hz stereo on '{}'", have.freq, SDL_GetCurrentAudioDriver());
}

AudioOut::~AudioOut() {
    if (m_device) SDL_CloseAudioDevice(m_device);
    if (m_audioInit) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOut::Callback(void* self, uint8_t* stream, int bytes) {
    auto* out = static_cast<AudioOut*>(self);
    out->m_mixer.Mix(reinterpret_cast<float*>(stream), size_t(bytes) / (2 * sizeof(float)));
}

void AudioOut::Lock() {
    if (m_device) SDL_LockAudioDevice(m_device);
}

void AudioOut::Unlock() {
    if (m_device) SDL_UnlockAudioDevice(m_device);
}

void AudioOut::CatchUp() {
    if (m_device) return;
    const uint64_t now = SDL_GetPerformanceCounter();
    const double seconds = double(now - m_silentClock) / double(SDL_GetPerformanceFrequency());
    const auto frames = size_t(seconds * m_desc.sampleRate);
    if (frames == 0) return;
    m_silentClock += uint64_t(double(frames) / m_desc.sampleRate * double(SDL_GetPerformanceFrequency()));
    m_mixer.Skip(frames);
}

bool AudioOut::LoadClip(const std::string& name) {
    if (HasClip(name)) return true;
    std::string error;
    auto clip = AudioClip::LoadWav(m_desc.clipFolder + "/" + name + ".wav", name, m_desc.sampleRate, error);
    if (!clip) {
        Log().warn("audio: no clip '{}' ({})", name, error);
        return false;
    }
    m_clips.emplace(name, std::move(clip));
    return true;
}

float AudioOut::ClipSeconds(const std::string& name) const {
    auto it = m_clips.find(name);
    return it == m_clips.end() ? 0 : it->second->Seconds();
}

AudioOut::VoiceId AudioOut::Play(const std::string& name, float volume, bool loop) {
    if (!LoadClip(name)) return 0;
    CatchUp();
    Lock();
    const VoiceId id = m_mixer.Play(m_clips.at(name), volume, loop);
    Unlock();
    return id;
}

AudioOut::VoiceId AudioOut::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (!clip) return 0;
    CatchUp();
    Lock();
    const VoiceId id = m_mixer.Play(std::move(clip), volume, loop);
    Unlock();
    return id;
}

void AudioOut::Stop(VoiceId voice) {
    Lock();
    m_mixer.Stop(voice);
    Unlock();
}

bool AudioOut::IsPlaying(VoiceId voice) {
    CatchUp();
    Lock();
    const bool playing = m_mixer.IsPlaying(voice);
    Unlock();
    return playing;
}

void AudioOut::SetMasterVolume(float volume) {
    Lock();
    m_mixer.SetMasterVolume(volume);
    Unlock();
}

}  // namespace pw
