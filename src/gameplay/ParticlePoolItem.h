#pragma once
// A pooled particle effect: goes back to the object pool when its particle system stops.
#include "platform/core/Behaviour.h"

namespace pw {

/// Edge detector shared by the pooled effects: true once when the system on `go` went from playing
/// to stopped since the previous call.
bool ParticleJustStopped(GameObject& go, bool& wasPlaying);

class ParticlePoolItem : public BehaviourOf<ParticlePoolItem> {
public:
    void LateUpdate() override;

private:
    bool m_wasPlaying = false;
};

}  // namespace pw
