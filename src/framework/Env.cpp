/*
 * Passes the theme's fog colour to the scene-wide render settings when asked.
 */
#include "framework/Env.h"

#include "platform/RenderSettings.h"

namespace pw {

void Env::Apply() { RenderSettings::SetFogColor(FogColor); }

}  // namespace pw
