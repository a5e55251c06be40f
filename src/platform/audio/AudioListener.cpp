#include "platform/audio/AudioListener.h"

#include <algorithm>

#include "platform/core/CallerCheck.h"
#include "platform/core/Engine.h"

namespace pw {

namespace {
// One listener per game: kept by the engine.
struct ListenerState {
    float volume = 1;
};
}  // namespace

float AudioListener::volume() { return Engine::Exists() ? Engine::Get().Own<ListenerState>().volume : 1.0f; }

void AudioListener::SetVolume(float v) {
    if (!CallerCheck(Engine::Exists(), "AudioListener::SetVolume with no engine")) return;
    Engine::Get().Own<ListenerState>().volume = std::clamp(v, 0.0f, 1.0f);
}

}  // namespace pw
