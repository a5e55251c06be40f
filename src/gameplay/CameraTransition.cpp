/*
 * Prepares the blend of a second camera's picture after a render: it makes the second texture on
 * demand, gives the destination the source's size and records the shader pass for the current
 * colour space. No pixels are copied here.
 */
#include "gameplay/CameraTransition.h"

#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"

namespace pw {

void CameraTransition::RemapRefs(const CloneMap& map) { map.Remap(SecondCamera); }

bool CameraTransition::OnRenderImage(const RenderTexture& source, RenderTexture& destination) {
    // On this early return the destination, the texture and the last recorded pass all stay as
    // they were.
    if (!material || !SecondCamera) return false;
    // Made once with the screen size of that moment; later calls reuse it while renderTexture is
    // set.
    if (!renderTexture) {
        const glm::ivec2 screen = Engine::Get().input().screenSize();
        renderTexture =
            std::make_shared<RenderTexture>(RenderTexture{.width = screen.x,
                                                          .height = screen.y,
                                                          .depth = 16,
                                                          .format = RenderTexture::Format::ARGB32,
                                                          .readWrite = RenderTexture::ReadWrite::Default,
                                                          .antiAliasing = 2});
    }
    // The renderer does not composite camera targets yet: the copy keeps the frame's size and
    // records which pass would blend it.
    destination.width = source.width;
    destination.height = source.height;
    m_lastPass = RenderSettings::linearColorSpace() ? 1 : 0;
    return true;
}

}  // namespace pw
