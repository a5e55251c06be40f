/*
 * Turns a request for a sound into a playing AudioSource. The PlaySound and PlaySoundLoop
 * overloads that take a name resolve it through GetClip; all of them end in Play, which gets a
 * source from TakeSource, sets it up and starts a Watch coroutine on it. Watch frees the source
 * once it stops and lets TrimPool shrink the pool. The source's enabled flag ties these together:
 * TakeSource sets it, Watch clears it, TrimPool reads it.
 */
#include "device/AudioManager.h"

#include "framework/SceneSingleton.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/system/DeviceServices.h"

namespace pw {

const std::vector<AudioManager::SoundEffect>& AudioManager::SoundTable() {
    static const std::vector<SoundEffect> table = {
        {"box open", 0.75f},
        {"box close", 0.75f},
        {"fridge open", 0.75f},
        {"fridge close", 0.75f},
        {"SpawnDespawn", 0.75f},
        {"victory_2", 1},
        {"PopUp", 1},
        {"Whoosh 07", 1},
        {"CashCounter", 1},
        {"Cash_Appear", 1},
        {"skin_unlock_select", 1},
        {"car_reward_get", 1},
        {"NoFit", 0.8f},
    };
    return table;
}

void AudioManager::Awake() {
    Log().debug("[AudioManager] Awake");
    ClaimInstance(Instance, this, InstancePolicy::LatestWins);
}

void AudioManager::Start() {
    // Play may have run this already, so an existing template is kept.
    if (!baseSource) {
        GameObject* base = GameObject::Create("BaseAudioSource", &transform());
        auto* source = base->AddComponent<AudioSource>();
        source->playOnAwake = true;
        source->loop = false;
        baseSource = source;
    }
    // Of clips sharing a name, the last one stays in the map.
    for (const auto& clip : audioClips)
        if (clip) audioClipDic[clip->name] = clip;
}

void AudioManager::OnDestroy() {
    if (AudioSource* base = baseSource.get()) Destroy(&base->gameObject());
    ReleaseInstance(Instance, this);
}

// Looks in the map first, then loads from clipResourcePath and stores the result. A failed load is
// not stored, so the next request for that name tries and logs again.
std::shared_ptr<const AudioClip> AudioManager::GetClip(const std::string& clipName) {
    if (auto it = audioClipDic.find(clipName); it != audioClipDic.end() && it->second) return it->second;
    Log().info("<color=blue> 未序列化该音效 </color>{}", clipName);
    if (clipResourcePath.empty()) {
        Log().warn("<color=blue> Resources路径为空 </color>{}", clipName);
        return nullptr;
    }
    auto clip = Resources::LoadAudioClip(clipResourcePath + "/" + clipName);
    if (!clip) {
        Log().warn("<color=red> Resources加载失败 </color>{}", clipName);
        return nullptr;
    }
    audioClipDic[clipName] = clip;
    return clip;
}

void AudioManager::PlaySound(const std::string& clipName, float volume) {
    PlaySound(clipName, Vector3(0), volume);
}

void AudioManager::PlaySound(const std::string& clipName, const Vector3& pos, float volume) {
    // Noted before the lookup, so a name without a clip is listed too.
    Engine::Get().device().RecordSound(clipName, volume);
    if (auto clip = GetClip(clipName)) Play(std::move(clip), false, pos, volume);
}

void AudioManager::PlaySound(std::shared_ptr<const AudioClip> clip, const Vector3& pos, float volume) {
    if (!clip) return;
    Engine::Get().device().RecordSound(clip->name, volume);
    Play(std::move(clip), false, pos, volume);
}

AudioSource* AudioManager::PlaySoundLoop(const std::string& clipName, float volume) {
    return PlaySoundLoop(clipName, Vector3(0), volume);
}

AudioSource* AudioManager::PlaySoundLoop(const std::string& clipName, const Vector3& pos, float volume) {
    auto clip = GetClip(clipName);
    return clip ? Play(std::move(clip), true, pos, volume) : nullptr;
}

void AudioManager::PlayButtonSound() {
    if (m_buttonSoundFrame == Time::frameCount()) return;
    m_buttonSoundFrame = Time::frameCount();
    PlaySound("PopUp", 1);
}

// Reuses the first idle source, otherwise adds a copy of the template to the pool. Enabling the
// source here marks it busy at once, so a second sound in the same frame gets a different one.
AudioSource* AudioManager::TakeSource() {
    for (const Ref<AudioSource>& s : audioSourceList) {
        if (s && !s->enabled()) {
            s->SetEnabled(true);
            return s.get();
        }
    }
    if (!baseSource) return nullptr;  // not started yet
    auto* copy = Instantiate(*baseSource, &transform());
    audioSourceList.emplace_back(copy);
    return copy;
}

AudioSource* AudioManager::Play(std::shared_ptr<const AudioClip> clip, bool loop, const Vector3& pos,
                                float volume) {
    if (!baseSource) Start();  // asked for before the engine started the manager
    AudioSource* source = TakeSource();
    if (!source) return nullptr;
    source->transform().SetPosition(pos);
    source->loop = loop;
    source->clip = std::move(clip);
    source->volume = volume;
    // Must come before Watch, which would take a source that is not playing for a finished one and
    // free it.
    source->Play();
    StartCoroutine(Watch(source));
    return source;
}

Routine AudioManager::Watch(Ref<AudioSource> source) {
    while (source && source->enabled() && source->isPlaying()) co_await Wait::EndOfFrame();
    // The source may have been destroyed while the coroutine waited.
    if (!source) co_return;
    source->SetEnabled(false);
    TrimPool();
}

void AudioManager::TrimPool() {
    // Nothing is dropped up to the limit; above it every idle source goes, not just the surplus.
    // With a limit of 3, a pool of 4 with one busy shrinks to 1. A negative limit counts as 0,
    // since the cast would otherwise make it huge.
    if (audioSourceList.size() <= size_t(std::max(emptySourceCount, 0))) return;
    std::erase_if(audioSourceList, [](const Ref<AudioSource>& s) {
        if (!s) return true;
        if (s->enabled()) return false;
        Destroy(&s->gameObject());
        return true;
    });
}

}  // namespace pw
