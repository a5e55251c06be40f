#include "device/AudioManager.h"

#include "platform/Engine.h"
#include "platform/audio/AudioOut.h"

#include "framework/CallLog.h"
#include "framework/SceneSingleton.h"

namespace pw {

AudioManager* AudioManager::Instance = nullptr;

void AudioManager::Awake() { ClaimInstance(Instance, this, false); }
void AudioManager::OnDestroy() { ReleaseInstance(Instance, this); }

void AudioManager::PlaySound(const std::string& name, float volume) {
    CallLog::Call("AudioManager.PlaySound", name, volume);
    // Clips load on first use from the AudioClip folder; an unknown name plays nothing.
    if (AudioOut* out = Engine::Get().audio()) out->Play(name, volume);
}

void AudioManager::PlayButtonSound() { CallLog::Call("AudioManager.PlayButtonSound"); }

}  // namespace pw
