#pragma once
// Keeps a full-screen layout (the in-game HUD) inside the part of the screen a player can use:
// every frame its rect's top edge is lowered by the device's top safe inset (status bar, notch or
// cut-out) and its bottom edge raised above the banner frame or the bottom inset (gesture bar),
// whichever is taller, so no control sits under them. Without a banner frame (or while it is
// hidden) and without insets the layout fills the screen.
#include "platform/core/Behaviour.h"

namespace pw {

class SafeArea : public BehaviourOf<SafeArea> {
public:
    void LateUpdate() override;
};

}  // namespace pw
