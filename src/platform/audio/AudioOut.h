#pragma once
// Sound output on SDL2 audio: clips loaded by name from a folder of WAV files, any number playing
// at once with their own volume, under one master volume. When no output device opens the game
// runs silent (one log line); voices then still last as long as their clips, by the wall clock, so
// callers that wait for a sound to end behave the same.
#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "platform/audio/AudioMixer.h"

namespace pw {

class AudioOut {
public:
    using VoiceId = AudioMixer::VoiceId;

    struct Desc {
        std::string clipFolder = PACKWISE_ASSET_DIR "/AudioClip";  ///< holds NAME.wav per clip
        int sampleRate = 44100;  ///< the mixer's rate; AudioClip::LoadWav converts to it
        bool openDevice = true;  ///< false: always silent (tools that must not touch a sound card)
    };

    explicit AudioOut(const Desc& desc);
    AudioOut() : AudioOut(Desc{}) {}
    ~AudioOut();
    AudioOut(const AudioOut&) = delete;
    AudioOut& operator=(const AudioOut&) = delete;

    /// True when sound reaches a device.
    bool HasDevice() const { return m_device != 0; }

    /// Loads clip `name` from the folder unless loaded; false with a log line when it cannot be read.
    bool LoadClip(const std::string& name);
    bool HasClip(const std::string& name) const { return m_clips.count(name) != 0; }
    /// Length of a loaded clip in seconds, 0 when not loaded.
    float ClipSeconds(const std::string& name) const;

    /// Plays clip `name` (loading it on first use) at `volume` 0..1. Returns 0 for an unknown clip.
    VoiceId Play(const std::string& name, float volume = 1, bool loop = false);
    /// Plays a clip decoded elsewhere (an audio source's own clip). Returns 0 for none.
    VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop);
    void Stop(VoiceId voice);
    /// True while the voice sounds; a looping voice plays until stopped.
    bool IsPlaying(VoiceId voice);

    /// 0..1, applied to every voice at mixing time.
    void SetMasterVolume(float volume);
    float MasterVolume() const { return m_mixer.MasterVolume(); }

private:
    static void Callback(void* self, uint8_t* stream, int bytes);
    void Lock();
    void Unlock();
    void CatchUp();  // silent mode: advance voices by the real time passed

    Desc m_desc;
    bool m_audioInit = false;
    uint32_t m_device = 0;
    AudioMixer m_mixer;
    std::map<std::string, std::shared_ptr<const AudioClip>> m_clips;
    std::chrono::steady_clock::time_point m_silentClock;  // the last catch-up
};

}  // namespace pw
