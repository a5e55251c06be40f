#include "platform/render/RenderSettings.h"

namespace pw {

namespace {
Color g_fogColor{1, 1, 1, 1};
}

Color RenderSettings::fogColor() { return g_fogColor; }
void RenderSettings::SetFogColor(const Color& c) { g_fogColor = c; }

}  // namespace pw
