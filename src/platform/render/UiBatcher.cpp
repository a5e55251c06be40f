/*
 * Draws a UI list into the window's framebuffer, limited to the given pixel rectangles. Each
 * Draw() fills the vertex buffer once, then walks the batches again for every rectangle and
 * returns the number of draw calls made. It sets the GL state it needs and afterwards leaves
 * blending and scissoring off and depth testing on.
 */
#include "platform/render/UiBatcher.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

#include "platform/render/RenderGl.h"
#include "platform/render/ShaderProgram.h"

namespace pw {

UiBatcher::UiBatcher() {
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    Attribute<UiVertex>(0, 2, offsetof(UiVertex, pos));
    Attribute<UiVertex>(1, 2, offsetof(UiVertex, uv));
    Attribute<UiVertex>(2, 4, offsetof(UiVertex, color));
    glBindVertexArray(0);
}

UiBatcher::~UiBatcher() {
    glDeleteVertexArrays(1, &m_vao);
    glDeleteBuffers(1, &m_vbo);
}

int UiBatcher::Draw(const UiList& list, ShaderProgram& program, const PixelRegion& parts, glm::ivec2 drawable,
                    glm::vec2 canvas) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawable.x, drawable.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that an opaque window stays opaque: 0.5 over 1 gives 0.5
    // + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program.Use();
    program.Set("uProj", glm::ortho(0.0f, canvas.x, canvas.y, 0.0f, -1.0f, 1.0f));
    program.Set("uTex", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.verts.size() * sizeof(UiVertex)), list.verts.data(),
                 GL_STREAM_DRAW);
    int calls = 0;
    // Into each part drawn again, of each batch the run of items from the first to the last that
    // reach into the part (the scissor keeps what lands outside): a batch wholly outside is not drawn.
    m_itemPixels.clear();
    for (size_t i = 0; i < list.Items(); ++i) m_itemPixels.push_back(list.ItemPixels(i, drawable, canvas));
    unsigned bound = 0;
    size_t item = 0;
    for (const PixelRect& part : parts.Rects()) {
        Scissor(part, drawable);
        item = 0;
        for (const UiBatch& b : list.batches) {
            // The run starts empty, with lo at the batch's end and hi at its start. If vertices
            // 0-5 and 12-17 of an 18-vertex batch reach into the part, lo = 0 and hi = 18, so the
            // item between them is drawn too.
            int lo = b.first + b.count, hi = b.first;
            // `item` carries on from batch to batch, which relies on items and batches following
            // the same vertex order.
            for (; item < list.Items() && list.items[item].first < b.first + b.count; ++item) {
                if (!m_itemPixels[item].Overlaps(part)) continue;
                const UiList::Item& it = list.items[item];
                lo = std::min(lo, it.first);
                hi = it.first + it.count;
            }
            if (lo >= hi) continue;
            if (b.texture != bound) glBindTexture(GL_TEXTURE_2D, bound = b.texture);
            glDrawArrays(GL_TRIANGLES, lo, hi - lo);
            ++calls;
        }
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    return calls;
}

}  // namespace pw
