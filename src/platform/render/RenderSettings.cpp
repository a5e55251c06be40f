#include "platform/render/RenderSettings.h"

#include "platform/core/CallerCheck.h"
#include "platform/core/Engine.h"

namespace pw {

namespace {
// The scene's look, one per game: kept by the engine.
struct SceneLook {
    Color fog{1, 1, 1, 1};
};
}  // namespace

Color RenderSettings::fogColor() {
    return Engine::Exists() ? Engine::Get().Own<SceneLook>().fog : SceneLook().fog;
}

void RenderSettings::SetFogColor(const Color& c) {
    if (!CallerCheck(Engine::Exists(), "RenderSettings::SetFogColor with no engine")) return;
    Engine::Get().Own<SceneLook>().fog = c;
}

}  // namespace pw
