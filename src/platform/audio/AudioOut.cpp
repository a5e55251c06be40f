#include "platform/audio/AudioOut.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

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
    const std::string path = m_desc.clipFolder + "/" + name + ".wav";
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &data, &length)) {
        Log().warn("audio: no clip '{}' ({}: {})", name, path, SDL_GetError());
        return false;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 2, m_desc.sampleRate) <
        0) {
        Log().warn("audio: clip '{}' has a format that cannot be converted ({})", name, SDL_GetError());
        SDL_FreeWAV(data);
        return false;
    }
    std::vector<uint8_t> buffer(size_t(length) * size_t(std::max(cvt.len_mult, 1)));
    std::memcpy(buffer.data(), data, length);
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = int(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Log().warn("audio: clip '{}' does not convert ({})", name, SDL_GetError());
        return false;
    }
    auto clip = std::make_shared<AudioClip>();
    const size_t bytes = cvt.needed ? size_t(cvt.len_cvt) : size_t(length);
    clip->samples.resize(bytes / sizeof(float));
    std::memcpy(clip->samples.data(), buffer.data(), clip->samples.size() * sizeof(float));
    clip->sampleRate = m_desc.sampleRate;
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
