#pragma once
// Sends a frame's UI list to the GL: one upload of all its vertices, then each batch (one texture,
// one program) drawn into each part of the window drawn again, in painter's order. Needs a current
// GL context.
#include <glm/vec2.hpp>

#include <vector>

#include "platform/render/FrameLists.h"
#include "platform/render/PixelRegion.h"

namespace pw {

class ShaderProgram;

class UiBatcher {
public:
    UiBatcher();
    ~UiBatcher();
    UiBatcher(const UiBatcher&) = delete;
    UiBatcher& operator=(const UiBatcher&) = delete;

    /// Draws `list` on a canvas of `canvas` units over the window's `drawable` pixels, limited to
    /// `parts`: `effects` draws the batches that need rounded corners or fills, `plain` the others.
    /// Returns the draw calls made.
    int Draw(const UiList& list, ShaderProgram& effects, ShaderProgram& plain, const PixelRegion& parts,
             glm::ivec2 drawable, glm::vec2 canvas);

private:
    unsigned m_vao = 0, m_vbo = 0;
    std::vector<PixelRect> m_quadPixels;  // this frame's quads in window pixels, kept to reuse its storage
};

}  // namespace pw
