/*
 * Prepares the blend of a second camera's picture: it creates that camera's texture, gives the
 * destination the source's size and records the pass number for the current colour space.
 */
#include "gameplay/CameraTransition.h"

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/RenderSettings.h"
#include "platform/render/Material.h"

namespace pw {

void CameraTransition::RemapRefs(const CloneMap& map) { map.Remap(SecondCamera); }

bool CameraTransition::OnRenderImage(const RenderTexture& source, RenderTexture& destination) {
    // Leaves before anything is changed, so lastPass keeps its earlier value.
    if (!material || !SecondCamera) return false;
    // Created at the screen size of this moment and kept for later calls.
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
    // Chosen on every call, so a changed colour space setting takes effect with the next frame.
    m_lastPass = RenderSettings::linearColorSpace() ? 1 : 0;
    return true;
}

}  // namespace pw
