#pragma once
// Level records of the level list (assets/levels.json).
#include <string>
#include <vector>

#include "gameplay/BasketData.h"
#include "gameplay/BoxData.h"
#include "platform/core/Prefab.h"

namespace pw {

/// Base of every entry of the level list. Neither field is read by the game.
class BaseLevel {
public:
    virtual ~BaseLevel() = default;
    std::string levelControllerType;
    std::string id;
};

/// One level: its scene piece, its boxes and its baskets.
class LevelData : public BaseLevel {
public:
    /// The level piece: its root carries a Level; on it or below, the FridgeConroller (the first
    /// one found is the door the player opens).
    Prefab<GameObject> LevelPrefab;
    /// The boxes, in creation order.
    std::vector<BoxData> BoxDatas;
    /// The baskets, in row order (entry 0 = basket 0).
    std::vector<BasketData> BasketObjects;
};

}  // namespace pw
