/*
 * Gives one start colour to each particle system in a list, passing over references that no longer
 * resolve to one.
 */
#include "gameplay/ParticleModify.h"

#include "platform/render/ParticleSystem.h"

namespace pw {

void ParticleModify::RemapRefs(const CloneMap& map) {
    for (auto& p : PsrColorNeedSets) map.Remap(p);
}

void ParticleModify::SetColor(const Color& c) {
    for (auto& ref : PsrColorNeedSets)
        if (ParticleSystem* ps = ref.get()) ps->SetStartColor(c);
}

}  // namespace pw
