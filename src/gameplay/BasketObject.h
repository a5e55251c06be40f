#pragma once
#include <string>

#include "gameplay/ObjectGridDataContainer.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Prefab.h"
#include "platform/physics/Rigidbody.h"

namespace pw {

/// On the template of a good waiting in a basket. The first mesh found in this template's own
/// hierarchy is the mesh a placed copy of correspondingObject is given.
class BasketObject : public BehaviourOf<BasketObject> {
public:
    /// What is placed into a box for this good.
    Prefab<ObjectGridDataContainer> correspondingObject;
    /// The good's body; made kinematic once the basket has settled.
    Ref<Rigidbody> rigidbody;
    int objectType = 0;            ///< not read by the game
    std::string groceryShopID;     ///< not read by the game
    std::string groceryShopName;   ///< not read by the game
    std::string groceryShopImage;  ///< sprite name; not read by the game
    bool isGameEnded = false;      ///< not read by the game
    /// Scratch sort key of the basket: squared distance to the basket's reference point.
    float CustomData = 0;

    void RemapRefs(const CloneMap& m) override;
};

}  // namespace pw
