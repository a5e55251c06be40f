/*
 * Advances an emission clock that wraps or stops at the end of each cycle.
 */
#include "platform/render/ParticleSystem.h"

#include <cmath>

#include "platform/core/Time.h"

namespace pw {

void ParticleSystem::Play() {
    if (m_playing) return;
    m_playing = true;
    m_time = 0;
    ++m_playCount;
}

void ParticleSystem::Stop() {
    m_playing = false;
    m_time = 0;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    if (!m_playing) return;
    m_time += Time::deltaTime();
    if (m_time < duration) return;
    // Wrapping keeps the overshoot: 5.2 s of 5 becomes 0.2. A zero duration stops instead.
    if (loop && duration > 0)
        m_time = std::fmod(m_time, duration);
    else
        Stop();
}

}  // namespace pw
