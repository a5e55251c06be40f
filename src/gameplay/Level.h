#pragma once
#include "platform/core/Behaviour.h"

namespace pw {

/// Marker on the root of a level piece; the level manager keeps it to destroy the level later.
class Level : public BehaviourOf<Level> {};

}  // namespace pw
