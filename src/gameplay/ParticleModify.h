#pragma once
// Tints a group of particle emitters at once (the colour of an effect chosen at play time). An
// emitter's colour is its start colour, which the renderer reads for every particle it draws.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"

namespace pw {

class ParticleSystem;

class ParticleModify : public BehaviourOf<ParticleModify> {
public:
    std::vector<Ref<ParticleSystem>> PsrColorNeedSets;

    void RemapRefs(const CloneMap& map) override;
    /// Every emitter of PsrColorNeedSets takes colour `c` (its own, not shared with other copies).
    void SetColor(const Color& c);
};

}  // namespace pw
