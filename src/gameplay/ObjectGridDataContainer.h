#pragma once
#include <vector>

#include "gameplay/ObjectData.h"
#include "platform/core/Behaviour.h"

namespace pw {

class BasketController;
class BaseBoxGrid;

/// On the template of a placed good (a good inside a box). The template carries at least one
/// collision volume on itself or below, so that a touch ray finds this component among the hit
/// object's ancestors.
class ObjectGridDataContainer : public BehaviourOf<ObjectGridDataContainer> {
public:
    ::pw::ObjectData ObjectData;  ///< block size of the good
    std::vector<int> x, y, z;     ///< not read by the game
    int ID = 0;                   ///< not read by the game
    /// The basket the good came from; set when it is placed.
    Ref<::pw::BasketController> BasketController;
    /// The grid that holds the good; set when it is placed.
    Ref<BaseBoxGrid> BoxGrid;

    /// The pop of a newly placed good: two linear scale tweens, to the current local scale times
    /// GameConfig.ObjectSpawnScale over ObjectSpawnDura1, then back over ObjectSpawnDura2. The
    /// sequence is bound to this object and dies with it. Meanwhile the good's parts (its children)
    /// drop from kDropHeight above into place over kDropSeconds; the good itself stays in its cell.
    void OnSpawn();

    static constexpr float kDropHeight = 0.22f;   ///< in the grid's units (a cell is 0.36 high)
    static constexpr float kDropSeconds = 0.12f;  ///< the drop lands as the squash peaks

    void RemapRefs(const CloneMap& m) override;
};

}  // namespace pw
