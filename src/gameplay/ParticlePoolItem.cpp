/*
 * Returns an effect object to the pool on the frame its particle system is first seen stopped
 * after playing.
 */
#include "gameplay/ParticlePoolItem.h"

#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/ParticleSystem.h"

namespace pw {

bool ParticleJustStopped(GameObject& go, bool& wasPlaying) {
    ParticleSystem* ps = go.GetComponent<ParticleSystem>();
    const bool playing = ps && ps->isPlaying();
    // Needs an earlier call that saw it playing, so an effect not yet started stays out.
    const bool stopped = wasPlaying && !playing;
    wasPlaying = playing;
    return stopped;
}

void ParticlePoolItem::LateUpdate() {
    if (ParticleJustStopped(gameObject(), m_wasPlaying)) ObjectPool::Despawn(&gameObject());
}

}  // namespace pw
