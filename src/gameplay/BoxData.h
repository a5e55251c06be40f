#pragma once
#include "gameplay/TransformData.h"
#include "platform/core/Prefab.h"

namespace pw {

/// One box of a level.
struct BoxData {
    /// The box template: its root carries a BaseBoxGrid; on it or below, a BoxConroller (and
    /// optionally a RewardedBoxRenderController).
    ::pw::Prefab<GameObject> Prefab;
    /// position and rotation: the box's world pose; scale: its local scale.
    ::pw::TransformData TransformData;
    bool IsRV = false;  ///< not read by the game
};

}  // namespace pw
