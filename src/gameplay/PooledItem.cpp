/*
 * Returns an object to the pool when its particles stop or on request, and remembers that it did.
 */
#include "gameplay/PooledItem.h"

#include "gameplay/ParticlePoolItem.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"

namespace pw {

void PooledItem::OnEnable() {
    m_isDespawned = false;
    // A stale true from the last use would look like a stop and despawn the object at once.
    m_wasPlaying = false;
}

void PooledItem::LateUpdate() {
    if (ParticleJustStopped(gameObject(), m_wasPlaying)) Despawn();
}

void PooledItem::Despawn() {
    m_isDespawned = true;
    ObjectPool::Despawn(&gameObject());
}

}  // namespace pw
