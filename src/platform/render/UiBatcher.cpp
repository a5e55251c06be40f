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
    Attribute<UiVertex>(3, 2, offsetof(UiVertex, local));
    Attribute<UiVertex>(4, 2, offsetof(UiVertex, rectSize));
    Attribute<UiVertex>(5, 4, offsetof(UiVertex, params));
    glBindVertexArray(0);
}

UiBatcher::~UiBatcher() {
    glDeleteVertexArrays(1, &m_vao);
    glDeleteBuffers(1, &m_vbo);
}

int UiBatcher::Draw(const UiList& list, ShaderProgram& effects, ShaderProgram& plain,
                    const PixelRegion& parts, glm::ivec2 drawable, glm::vec2 canvas) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawable.x, drawable.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const glm::mat4 proj = glm::ortho(0.0f, canvas.x, canvas.y, 0.0f, -1.0f, 1.0f);
    for (ShaderProgram* p : {&effects, &plain}) {
        p->Use();
        p->Set("uProj", proj);
        p->Set("uTex", 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.verts.size() * sizeof(UiVertex)), list.verts.data(),
                 GL_STREAM_DRAW);
    int calls = 0;
    // Into each part drawn again, of each batch the run of quads from the first to the last that
    // reach into the part (the scissor keeps what lands outside): a batch wholly outside is not drawn.
    m_quadPixels.clear();
    for (size_t q = 0; q < list.Quads(); ++q) m_quadPixels.push_back(list.QuadPixels(q, drawable, canvas));
    for (const PixelRect& part : parts.Rects()) {
        Scissor(part, drawable);
        for (const UiBatch& b : list.batches) {
            const size_t begin = size_t(b.first) / kQuadVertices,
                         end = begin + size_t(b.count) / kQuadVertices;
            size_t lo = end, hi = begin;
            for (size_t q = begin; q < end; ++q)
                if (m_quadPixels[q].Overlaps(part)) {
                    lo = std::min(lo, q);
                    hi = q + 1;
                }
            if (lo >= hi) continue;
            (b.effects ? effects : plain).Use();
            glBindTexture(GL_TEXTURE_2D, b.texture);
            glDrawArrays(GL_TRIANGLES, GLint(lo * kQuadVertices), GLsizei((hi - lo) * kQuadVertices));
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
