#pragma once
// Keeps a full-screen layout (the in-game HUD) above the banner frame at the bottom of the screen:
// every frame its rect's bottom edge is raised to the frame's height, so no control sits under the
// banner. Without a banner frame (or while it is hidden) the layout reaches the bottom again.
#include "platform/Behaviour.h"

namespace pw {

class BannerSafeArea : public BehaviourOf<BannerSafeArea> {
public:
    void LateUpdate() override;
};

}  // namespace pw
