#pragma once
// How gameplay components reach the HUD and its tutorial overlay: through the live screen registry,
// each of them possibly absent (no registry in a bare test scene, no overlay in some layouts).
// The one gameplay file that includes screens headers (the include-order test holds it to that).
#include "screens/GameScreen.h"
#include "screens/GuideScreen.h"
#include "screens/UIManager.h"

namespace pw {

/// The screen registry, or null. Gameplay code includes this header, never the screens' own.
inline UIManager* CurrentScreens() { return UIManager::Instance; }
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
