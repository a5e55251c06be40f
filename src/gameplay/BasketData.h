#pragma once
#include <array>
#include <vector>

#include "gameplay/TransformData.h"
#include "platform/core/Prefab.h"

namespace pw {

class BasketObject;

/// One basket of a level.
struct BasketData {
    /// The basket template; its root carries a BasketController.
    Prefab<GameObject> BasketPrefab;
    /// The good this basket holds (a template whose root carries a BasketObject).
    Prefab<::pw::BasketObject> BasketObject;
    /// Goods in the basket; the level's total is the sum over its baskets.
    int CorrespondingObjectLevelCount = 0;
    std::array<int, 3> GridSize{0, 0, 0};  ///< not read by the game
    /// Hand-placed local poses of the goods inside the basket, one per good.
    std::vector<TransformData> ObjectTransforms;
    /// Use ObjectTransforms instead of random drops (see CanManualTransform).
    bool EnableManualTransform = false;

    /// True when EnableManualTransform is set and ObjectTransforms holds at least
    /// CorrespondingObjectLevelCount poses; only then are the hand-placed poses used.
    bool CanManualTransform() const;
};

}  // namespace pw
