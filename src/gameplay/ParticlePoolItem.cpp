/*
 * Sends an effect back to the object pool once its particle system, seen playing earlier, is found
 * stopped.
 */
#include "gameplay/ParticlePoolItem.h"

#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/render/ParticleSystem.h"

namespace pw {

bool ParticleJustStopped(GameObject& go, bool& wasPlaying) {
    ParticleSystem* ps = go.GetComponent<ParticleSystem>();
    // A missing system counts as not playing, so an object that never had one reports no stop.
    const bool playing = ps && ps->isPlaying();
    const bool stopped = wasPlaying && !playing;
    wasPlaying = playing;
    return stopped;
}

void ParticlePoolItem::LateUpdate() {
    if (ParticleJustStopped(gameObject(), m_wasPlaying)) ObjectPool::Despawn(&gameObject());
}

}  // namespace pw
