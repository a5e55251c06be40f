#pragma once
// Starts an animation at a random point of its cycle, so that copies of one object do not move in
// step.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace pw {

class Animator;

class AnimStartRandom : public BehaviourOf<AnimStartRandom> {
public:
    Ref<Animator> Anim;
    std::string animName;         ///< state to play
    float startTimeRangeMin = 0;  ///< normalised start time range, drawn uniformly
    float startTimeRangeMax = 1;

    void RemapRefs(const CloneMap& map) override;
    void Start() override;
};

}  // namespace pw
