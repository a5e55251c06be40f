#pragma once
// Short sound effects by name. Clips come from the scene's list (audioClips) or, failing that, are
// loaded once from the packaged resources under clipResourcePath; the sources that play them form
// a small pool of child objects that grows on demand and drops its idle sources again once it is
// above emptySourceCount. Every sound asked for is noted in the device's sounds-played list
// (Engine::device().SoundsPlayed(): "box open", 0.75, with its frame), which the console's `device`
// command lists.
//
// The manager does not read the sound setting: sound off is the master volume at 0, and effects
// keep playing silently.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"

namespace pw {

class AudioManager : public BehaviourOf<AudioManager> {
public:
    /// The live manager; the last one created wins.
    static constexpr InstanceSlot<AudioManager> Instance{};

    /// Every clip name the game asks for, with the volume it plays at.
    struct SoundEffect {
        const char* name;
        float volume;
    };
    static const std::vector<SoundEffect>& SoundTable();

    std::vector<std::shared_ptr<const AudioClip>> audioClips;  ///< the scene's clips (may be empty)
    static constexpr const char* kClipFolder = "AudioClip";    ///< the shipped clips' resource folder
    std::string clipResourcePath = kClipFolder;     ///< resource folder of missing clips; empty: none
    int32_t emptySourceCount = 3;                   ///< pool size up to which idle sources survive
    Ref<AudioSource> baseSource;                    ///< the template source, made at start
    std::vector<Ref<AudioSource>> audioSourceList;  ///< the pool; enabled = busy, disabled = idle
    std::map<std::string, std::shared_ptr<const AudioClip>> audioClipDic;

    void Awake() override;
    /// Makes the template source ("BaseAudioSource") and enters the scene's clips by their names.
    void Start() override;
    void OnDestroy() override;

    /// Plays clip `clipName` once at the origin at `volume` (0..1); an unknown name plays nothing.
    void PlaySound(const std::string& clipName, float volume);
    /// The same at `pos`.
    void PlaySound(const std::string& clipName, const Vector3& pos, float volume);
    /// Plays `clip` once at `pos`; none plays nothing.
    void PlaySound(std::shared_ptr<const AudioClip> clip, const Vector3& pos, float volume);
    /// Plays clip `clipName` looping; returns its source (none for an unknown name). Stopping that
    /// source hands it back to the pool.
    AudioSource* PlaySoundLoop(const std::string& clipName, float volume);
    AudioSource* PlaySoundLoop(const std::string& clipName, const Vector3& pos, float volume);
    /// The button click: "PopUp" at full volume, at most once a frame, so a button whose handler
    /// asks for the click while UIButtonAudioRegister also hooks it clicks once.
    void PlayButtonSound();

    /// The clip `clipName`: the scene's or loaded from the resources (logged when it is neither).
    std::shared_ptr<const AudioClip> GetClip(const std::string& clipName);

private:
    AudioSource* Play(std::shared_ptr<const AudioClip> clip, bool loop, const Vector3& pos, float volume);
    AudioSource* TakeSource();
    Routine Watch(Ref<AudioSource> source);
    void TrimPool();

    long m_buttonSoundFrame = -1;  // frame of the last click sound
};

}  // namespace pw
