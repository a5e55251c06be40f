#pragma once
// Scene-wide look settings that the renderer reads each frame (the fog colour of the theme).
#include "platform/math/Math.h"

namespace pw {

class RenderSettings {
public:
    /// Colour the scene's distance fog fades to; opaque white until a theme sets it.
    static Color fogColor();
    static void SetFogColor(const Color& c);
    /// Whether the project renders in linear colour space (false: gamma, as the renderer does now).
    static bool linearColorSpace() { return false; }
};

}  // namespace pw
