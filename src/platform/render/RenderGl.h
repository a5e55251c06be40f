#pragma once
// GL helpers the renderer's parts share. Needs a current GL context.
#include <glm/vec2.hpp>

#include <cstddef>

#include "platform/render/Gl.h"
#include "platform/render/PixelRect.h"

namespace pw {

/// Limits drawing to `r` of a framebuffer of `size` pixels (no limit when it covers it).
void Scissor(const PixelRect& r, glm::ivec2 size);

/// Describes a vertex attribute of `T` for a stream VAO.
template <typename T>
void Attribute(unsigned index, int components, size_t offset) {
    glEnableVertexAttribArray(index);
    // GL takes the offset into the bound buffer as a pointer.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    const void* at = reinterpret_cast<const void*>(offset);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, GLsizei(sizeof(T)), at);
}

}  // namespace pw
