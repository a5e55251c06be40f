// The 3-D pass as its steps (Renderer.h, steps 1-6) and the window's side of the resolve.
#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>

#include "platform/render/Gl.h"
#include "platform/render/RenderGl.h"
#include "platform/render/RendererImpl.h"

namespace pw {

void Scissor(const PixelRect& r, glm::ivec2 size) {
    if (r.Covers(size)) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(r.lo.x, r.lo.y, std::max(r.hi.x - r.lo.x, 0), std::max(r.hi.y - r.lo.y, 0));
}

PixelRect Renderer::Impl::SceneChanges() const {
    if (!reuseScene || targetFailed || aa != SceneAntiAliasing::EdgeFilter)
        return PixelRect::Whole(stats.sceneSize);
    return diff.SceneChanges(scene, view, stats.sceneSize, target.generation);
}

bool Renderer::Impl::SharpStretch() const {
    return aa == SceneAntiAliasing::EdgeFilter && stats.sceneSize != drawable &&
           sceneScale < kSharpBelowScale;
}

PixelRegion Renderer::Impl::WindowChanges() const {
    if (uiSplit || targetFailed || aa != SceneAntiAliasing::EdgeFilter) return PixelRegion::Whole(drawable);
    PixelRegion changed = diff.WindowChanges(uiList, drawable, canvas.size, sceneDirty, stats.sceneSize);
    // A window that flips its buffers shows the last frame until the next swap: a frame that changes
    // nothing draws nothing and is not presented; any other draws all of it.
    if (!windowKeepsFrame && !changed.Empty()) return PixelRegion::Whole(drawable);
    return changed;
}

void Renderer::Flush3D() {
    if (!m->pending3D) return;
    m->pending3D = false;
    Impl& s = *m;
    if (!s.PrepareScene()) return;
    s.ClearPass();
    s.OpaquePass();
    s.LinesPass();
    s.TranslucentPass();
    s.ParticlesPass();
    s.ResolvePass();
    // The window's part waits for the UI to be recorded: let the GL draw the 3-D view meanwhile
    // (a software rasterizer starts on its queue only at a flush or a draw into another target).
    glFlush();
    s.diff.KeepScene(s.scene, s.view, s.target.generation, !s.targetFailed);
}

bool Renderer::Impl::PrepareScene() {
    const glm::ivec2 size = stats.sceneSize;
    const int samples = aa == SceneAntiAliasing::Msaa4 ? 4 : 0;
    // Filtered at the target's size, then stretched: the filter's cost goes with the scale too.
    const bool post = samples == 0 && size != drawable && !SharpStretch();
    if (!targetFailed && !target.Ensure(size, samples, post)) targetFailed = true;
    if (targetFailed) stats.sceneSize = drawable;
    // Opaque: near to far, so the depth test rejects hidden fragments before they are shaded (the
    // far backdrop and ground would otherwise be shaded under everything in front of them).
    // Translucent: far to near, for blending. Sorted before the comparison with the last scene: the
    // same lists sort the same way.
    std::sort(scene.opaque.begin(), scene.opaque.end(),
              [](const MeshDraw& a, const MeshDraw& b) { return a.depth < b.depth; });
    std::sort(scene.translucent.begin(), scene.translucent.end(),
              [](const MeshDraw& a, const MeshDraw& b) { return a.depth > b.depth; });
    stats.opaqueDraws = int(scene.opaque.size());
    stats.translucentDraws = int(scene.translucent.size());
    // Only what changed is drawn again, into the picture the target kept from the last frame.
    sceneDirty = SceneChanges();
    stats.sceneReused = sceneDirty.Empty();
    return !stats.sceneReused;
}

// 1. The part drawn again, cleared to the scene's colour.
void Renderer::Impl::ClearPass() {
    glBindFramebuffer(GL_FRAMEBUFFER, targetFailed ? 0 : target.DrawFbo());
    glViewport(0, 0, stats.sceneSize.x, stats.sceneSize.y);
    Scissor(sceneDirty, stats.sceneSize);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const glm::vec4& cc = view.clearColor;
    glClearColor(cc.r, cc.g, cc.b, cc.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// 2. Opaque meshes, depth write on.
void Renderer::Impl::OpaquePass() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    ShaderProgram& lit = programs.lit;
    lit.Use();
    lit.Set("uView", view.view);
    lit.Set("uProj", view.projection);
    lit.Set("uToLight", glm::normalize(-view.light.direction));
    lit.Set("uLightColor", view.light.color * view.light.intensity);
    lit.Set("uSky", view.light.skyAmbient);
    lit.Set("uGround", view.light.groundAmbient);
    lit.Set("uWrap", view.light.wrap);
    SetFog(lit);
    lit.Set("uVertexColors", 1.0f);
    DrawMeshes(scene.opaque);
}

// 3. Lines, blended and slightly pulled towards the camera; depth write stays off from here on.
void Renderer::Impl::LinesPass() {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);  // lines lying on a surface win the depth test against it
    DrawUnlit(scene.lineVerts);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// 4. Translucent meshes, back to front.
void Renderer::Impl::TranslucentPass() {
    glEnable(GL_CULL_FACE);
    programs.lit.Use();
    programs.lit.Set("uVertexColors", 0.0f);  // a see-through good shows its outline, not its label
    DrawMeshes(scene.translucent);
}

// 5. Particles, depth tested; the pass's state is put back after them.
void Renderer::Impl::ParticlesPass() {
    glDisable(GL_CULL_FACE);
    DrawUnlit(scene.particleVerts);

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
}

// 6. The target's side of the resolve.
void Renderer::Impl::ResolvePass() {
    const glm::ivec2 size = stats.sceneSize;
    if (!targetFailed && target.samples > 0) {
        // Resolved into the texture (a multisampled read must match the window's format).
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target.msFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.fbo);
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    } else if (!targetFailed && target.postFbo) {
        // The edge filter at the target's size into the copy stretched after; at full scale it writes
        // the window when the frame is composed.
        FullScreenPass(programs.resolve, target.color, target.postFbo, size,
                       sceneDirty.Grown(1).ClampedTo(size));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::Impl::SetFog(ShaderProgram& p) const {
    const Fog& f = view.fog;
    p.Set("uFogMode", int(f.mode));
    p.Set("uFogColor", f.color);
    p.Set("uFogParams", glm::vec3(f.start, f.end, f.density));
}

void Renderer::Impl::DrawMeshes(const std::vector<MeshDraw>& draws) {
    // A mesh wholly outside the part drawn (or off the screen) is left out: the GL would transform
    // all its vertices, on the game's thread, to find nothing to draw.
    const glm::mat4 clip = view.projection * view.view;
    ShaderProgram& lit = programs.lit;
    for (const MeshDraw& d : draws) {
        if (!FrameDiff::DrawRect(d, clip, stats.sceneSize).Overlaps(sceneDirty)) continue;
        const glm::mat3 linear(d.model);
        // Meshes are wound outward; the z mirror of the projection turns that clockwise on
        // screen. A mirroring model matrix flips it back.
        glFrontFace(glm::determinant(linear) < 0 ? GL_CCW : GL_CW);
        lit.Set("uModel", d.model);
        lit.Set("uNormalMat", glm::inverseTranspose(linear));
        lit.Set("uColor", d.color);
        glBindVertexArray(d.mesh->vao);
        glDrawElements(GL_TRIANGLES, d.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
    }
}

void Renderer::Impl::DrawUnlit(const std::vector<UnlitVertex>& verts) {
    if (verts.empty()) return;
    ShaderProgram& unlit = programs.unlit;
    unlit.Use();
    unlit.Set("uView", view.view);
    unlit.Set("uProj", view.projection);
    SetFog(unlit);
    glBindVertexArray(unlitVao);
    glBindBuffer(GL_ARRAY_BUFFER, unlitVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(UnlitVertex)), verts.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, int(verts.size()));
    ++stats.drawCalls;
}

// 6 and 7 on the window's side: the 3-D view into the parts of the window drawn again.
void Renderer::Impl::ComposeWindow() {
    if (composed) return;
    composed = true;
    windowDirty = WindowChanges();
    stats.windowDrawn = float(double(windowDirty.Area()) / (double(drawable.x) * drawable.y));
    stats.windowParts = windowDirty;
    // With no target the 3-D pass drew into the window itself.
    if (targetFailed) return;
    const SceneTarget& t = target;
    for (const PixelRect& part : windowDirty.Rects()) {
        if (t.samples > 0)
            FullScreenPass(programs.stretch, t.color, 0, drawable, part);
        else if (t.postFbo)
            FullScreenPass(programs.stretch, t.postColor, 0, drawable, part);
        else if (t.size != drawable)
            FullScreenPass(programs.stretchNearest, t.color, 0, drawable, part);
        else
            FullScreenPass(programs.resolve, t.color, 0, drawable, part);
    }
}

void Renderer::Impl::FullScreenPass(ShaderProgram& program, unsigned texture, unsigned fbo,
                                    glm::ivec2 viewport, const PixelRect& part) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, viewport.x, viewport.y);
    Scissor(part, viewport);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    program.Use();
    program.Set("uScene", 0);
    if (&program == &programs.stretch) program.Set("uInvOut", glm::vec2(1.0f) / glm::vec2(viewport));
    if (&program == &programs.stretchNearest)
        program.Set("uToTexel", glm::vec2(target.size) / glm::vec2(viewport));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace pw
