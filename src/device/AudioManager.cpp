#include "device/AudioManager.h"

#include "framework/CallLog.h"
#include "framework/SceneSingleton.h"

namespace pw {

AudioManager* AudioManager::Instance = nullptr;

void AudioManager::Awake() { ClaimInstance(Instance, this, false); }
void AudioManager::OnDestroy() { ReleaseInstance(Instance, this); }

void AudioManager::PlaySound(const std::string& name, float volume) {
    CallLog::Call("AudioManager.PlaySound", name, volume);
}

void AudioManager::PlayButtonSound() { CallLog::Call("AudioManager.PlayButtonSound"); }

}  // namespace pw
