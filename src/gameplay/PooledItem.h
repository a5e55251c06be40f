#pragma once
// A pooled object that knows whether it is parked: it goes back to the pool when its particle
// system stops or when told to. Becoming invisible has no effect.
#include "platform/core/Behaviour.h"

namespace pw {

class PooledItem : public BehaviourOf<PooledItem> {
public:
    bool DespawnWhenOutCamera = false;  ///< not read

    bool IsDespawned() const { return m_isDespawned; }

    void OnEnable() override;
    void LateUpdate() override;
    /// Back to the pool now.
    void Despawn();

private:
    bool m_isDespawned = false;
    bool m_wasPlaying = false;
};

}  // namespace pw
