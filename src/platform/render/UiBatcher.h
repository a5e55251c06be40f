#pragma once
// Sends a frame's UI list to the GL: one upload of all its vertices, then, with one program, each
// batch (one texture: the atlas, or an image of its own) drawn into each part of the window drawn
// again, in painter's order. Needs a current GL context.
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

    /// Draws `list` on a canvas of `canvas` units over the window's `drawable` pixels with `program`,
    /// limited to `parts`. Returns the draw calls made.
    int Draw(const UiList& list, ShaderProgram& program, const PixelRegion& parts, glm::ivec2 drawable,
             glm::vec2 canvas);

private:
    unsigned m_vao = 0, m_vbo = 0;
    std::vector<PixelRect> m_itemPixels;  // this frame's items in window pixels, kept to reuse its storage
};

}  // namespace pw
