/*
 * Draws one start time, in Start, and plays the state from there; without an animator nothing
 * happens.
 */
#include "gameplay/AnimStartRandom.h"

#include "platform/math/Random.h"
#include "platform/ui/Animator.h"

namespace pw {

void AnimStartRandom::RemapRefs(const CloneMap& map) { map.Remap(Anim); }

void AnimStartRandom::Start() {
    if (Animator* a = Anim.get()) a->Play(animName, Random::Range(startTimeRangeMin, startTimeRangeMax));
}

}  // namespace pw
