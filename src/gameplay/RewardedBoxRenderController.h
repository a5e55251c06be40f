#pragma once
#include "platform/core/Behaviour.h"

namespace pw {

/// Marks the renderer of a box's rewarded-video look. No behaviour of its own: the box grid hides
/// its object when the box is created.
class RewardedBoxRenderController : public BehaviourOf<RewardedBoxRenderController> {};

}  // namespace pw
