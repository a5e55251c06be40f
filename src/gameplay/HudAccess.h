#pragma once
// How gameplay components reach the HUD and its tutorial overlay: through the live screen registry,
// each of them possibly absent (no registry in a bare test scene, no overlay in some layouts).
#include "screens/GameScreen.h"
#include "screens/GuideScreen.h"
#include "screens/UIManager.h"

namespace pw {

/// The registry's HUD, or null.
inline GameScreen* CurrentHud() {
    return UIManager::Instance ? UIManager::Instance->GameScreen.get() : nullptr;
}
/// The HUD's tutorial overlay (GameScreen.Guide), or null.
inline GuideScreen* CurrentGuide() {
    GameScreen* hud = CurrentHud();
    return hud ? hud->Guide.get() : nullptr;
}

}  // namespace pw
