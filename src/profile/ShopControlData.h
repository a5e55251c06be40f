#pragma once
// A set of vehicle controls in the controls catalogue: its pictures.
#include "platform/ui/Sprite.h"
#include "profile/ShopItemData.h"

namespace pw {

class ShopControlData : public ShopItemData {
public:
    Sprite SteerWheel;
    Sprite GearRail;
    Sprite GearStick;
};

}  // namespace pw
