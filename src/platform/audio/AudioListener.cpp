#include "platform/audio/AudioListener.h"

#include <algorithm>

namespace pw {

namespace {
float g_volume = 1;
}

float AudioListener::volume() { return g_volume; }
void AudioListener::SetVolume(float v) { g_volume = std::clamp(v, 0.0f, 1.0f); }

}  // namespace pw
