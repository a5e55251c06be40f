#include "platform/render/UiBatcher.h"

#include <glm/gtc/matrix_transform.hpp>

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

void UiBatcher::Draw(const UiList& list, ShaderProgram& effects, ShaderProgram& plain,
                     const PixelRegion& parts, glm::ivec2 drawable, glm::vec2 canvas) const {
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
    // All of the UI into each part drawn again: the scissor keeps what lands outside.
    for (const PixelRect& part : parts.Rects()) {
        Scissor(part, drawable);
        for (const UiBatch& b : list.batches) {
            (b.effects ? effects : plain).Use();
            glBindTexture(GL_TEXTURE_2D, b.texture);
            glDrawArrays(GL_TRIANGLES, b.first, b.count);
        }
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace pw
