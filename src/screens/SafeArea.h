#pragma once
// Keeps a full-screen layout (the in-game HUD, a popup's frame) inside the part of the screen a
// player can use: every frame its rect's top edge is lowered by the device's top safe inset (status
// bar, notch or cut-out) and its bottom edge raised above the banner frame or the bottom inset
// (gesture bar), whichever is taller, so no control sits under them. Without a banner frame (or
// while it is hidden) and without insets the layout fills the screen.
//
// With a `FitHeight`, a layout that needs that many canvas units of height is never squeezed: where
// the safe part is shorter (a landscape screen, a 16:9 phone under the banner) the layout keeps the
// height it needs and is scaled down about its centre until it fits, whole and centred.
#include "platform/core/Behaviour.h"

namespace pw {

class SafeArea : public BehaviourOf<SafeArea> {
public:
    /// Canvas units of height the layout needs (0: it stretches to any height).
    float FitHeight = 0;

    void LateUpdate() override;
};

}  // namespace pw
