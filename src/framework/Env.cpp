/*
 * Passes the component's fog colour on to the scene's render settings.
 */
#include "framework/Env.h"

#include "platform/render/RenderSettings.h"

namespace pw {

void Env::Apply() { RenderSettings::SetFogColor(FogColor); }

}  // namespace pw
