#include "platform/audio/AudioOut.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/core/Log.h"
#include "platform/system/SdlLibrary.h"

namespace pw {

namespace {

// alsa-lib prints its own lines to stderr when asked for a card that is not there, so the drivers
// that end in it (ALSA itself, sndio on Linux) are only tried on a machine with a PCM device node.
bool HasAlsaPcm() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", ec))
        if (entry.path().filename().string().rfind("pcm", 0) == 0) return true;
    return false;
}

// The drivers worth trying, in SDL's order: an explicit SDL_AUDIODRIVER is taken as it stands.
std::vector<std::string> AudioDrivers() {
    if (const char* chosen = std::getenv("SDL_AUDIODRIVER"); chosen && *chosen) return {chosen};
    std::vector<std::string> drivers;
    const bool alsa = HasAlsaPcm();
    std::error_code ec;
    for (int i = 0; i < Sdl().GetNumAudioDrivers(); ++i) {
        const std::string name = Sdl().GetAudioDriver(i);
        // "disk" writes a file and "dummy" plays nowhere: the silent clock does that better.
        if (name == "disk" || name == "dummy") continue;
        if ((name == "alsa" || name == "sndio") && !alsa) continue;
        if (name == "dsp" && !std::filesystem::exists("/dev/dsp", ec)) continue;
        drivers.push_back(name);
    }
    return drivers;
}

}  // namespace

AudioOut::AudioOut(const Desc& desc) : m_desc(desc) {
    m_silentClock = std::chrono::steady_clock::now();
    if (!desc.openDevice) return;
    if (!Sdl().Loaded()) {
        Log().debug("audio: no output device, running silent ({})", Sdl().missing);
        return;
    }
    SDL_AudioSpec want{};
    want.freq = desc.sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioOut::Callback;
    want.userdata = this;
    std::string tried;
    for (const std::string& driver : AudioDrivers()) {
        if (Sdl().AudioInit(driver.c_str()) != 0) {
            tried += (tried.empty() ? "" : ", ") + driver + ": " + Sdl().GetError();
            continue;
        }
        SDL_AudioSpec have{};
        // No changes allowed: SDL converts to the hardware's format, so the mixer always sees this one.
        m_device = Sdl().OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (m_device != 0) {
            m_audioInit = true;
            Sdl().PauseAudioDevice(m_device, 0);
            Log().debug("audio: {} Hz stereo on '{}'", have.freq, Sdl().GetCurrentAudioDriver());
            return;
        }
        tried += (tried.empty() ? "" : ", ") + driver + ": " + Sdl().GetError();
        Sdl().AudioQuit();
    }
    // A machine without a sound card is not a fault: the game plays on silent.
    Log().debug("audio: no output device, running silent ({})", tried.empty() ? "no driver" : tried);
}

AudioOut::~AudioOut() {
    if (m_device) Sdl().CloseAudioDevice(m_device);
    if (m_audioInit) Sdl().AudioQuit();
}

void AudioOut::Callback(void* self, uint8_t* stream, int bytes) {
    auto* out = static_cast<AudioOut*>(self);
    out->m_mixer.Mix(reinterpret_cast<float*>(stream), size_t(bytes) / (2 * sizeof(float)));
}

void AudioOut::Lock() {
    if (m_device) Sdl().LockAudioDevice(m_device);
}

void AudioOut::Unlock() {
    if (m_device) Sdl().UnlockAudioDevice(m_device);
}

void AudioOut::CatchUp() {
    if (m_device) return;
    using Clock = std::chrono::steady_clock;
    const std::chrono::duration<double> passed = Clock::now() - m_silentClock;
    const auto frames = size_t(passed.count() * m_desc.sampleRate);
    if (frames == 0) return;
    m_silentClock += std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(double(frames) / m_desc.sampleRate));
    m_mixer.Skip(frames);
}

bool AudioOut::LoadClip(const std::string& name) {
    if (HasClip(name)) return true;
    auto clip = AudioClip::LoadWav(m_desc.clipFolder + "/" + name + ".wav", name, m_desc.sampleRate);
    if (!clip) {
        Log().warn("audio: no clip '{}' ({})", name, clip.error);
        return false;
    }
    m_clips.emplace(name, std::move(*clip));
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
