/*
 * Builds and frees the framebuffers of the off-screen 3-D pass. Ensure() compares the request with
 * the fields describing the current target; on a difference it drops everything and builds the
 * single-sampled, multisampled and filtered stages in that order, stopping at the first one the
 * driver refuses. An fbo of 0 means there is no target: Release() is then harmless and Ensure()
 * builds anew.
 */
#include "platform/render/SceneTarget.h"

#include "platform/core/Log.h"
#include "platform/render/Gl.h"

namespace pw {

// GL ignores the name 0 in its delete calls, so stages that were not built need no test and a
// second call does nothing. With the names at 0, DrawFbo() gives 0, the window's framebuffer,
// whatever `samples` still holds.
void SceneTarget::Release() {
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &color);
    glDeleteRenderbuffers(1, &depth);
    glDeleteFramebuffers(1, &msFbo);
    glDeleteRenderbuffers(1, &msColor);
    glDeleteRenderbuffers(1, &msDepth);
    glDeleteFramebuffers(1, &postFbo);
    glDeleteTextures(1, &postColor);
    fbo = color = depth = msFbo = msColor = msDepth = postFbo = postColor = 0;
    size = {0, 0};
}

bool SceneTarget::Ensure(glm::ivec2 want, int wantSamples, bool wantPost) {
    if (fbo && want == size && wantSamples == samples && wantPost == (postFbo != 0)) return true;
    Release();
    ++generation;
    size = want;
    samples = wantSamples;
    color = ColorTexture();
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    // With multisampling the depth buffer belongs to msFbo, where the drawing happens, so this
    // framebuffer carries colour alone.
    if (samples == 0) {
        depth = Renderbuffer(GL_DEPTH_COMPONENT24, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    bool ok = Complete("scene target");
    if (ok && samples > 0) {
        glGenFramebuffers(1, &msFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
        msColor = Renderbuffer(GL_RGBA8, samples);
        msDepth = Renderbuffer(GL_DEPTH_COMPONENT24, samples);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth);
        ok = Complete("multisampled scene target");
    }
    if (ok && wantPost) {
        glGenFramebuffers(1, &postFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, postFbo);
        postColor = ColorTexture();
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, postColor, 0);
        ok = Complete("filtered scene target");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A half-built target is not kept: with fbo back at 0, the next call builds again even for the
    // same request.
    if (!ok) Release();
    return ok;
}

unsigned SceneTarget::ColorTexture() const {
    unsigned tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return tex;
}

unsigned SceneTarget::Renderbuffer(unsigned format, int count) const {
    unsigned rb = 0;
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    if (count > 0)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, count, format, size.x, size.y);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return rb;
}

// Checks whichever framebuffer is bound, so each call has to follow that one's attachments before
// another is bound.
bool SceneTarget::Complete(const char* what) const {
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) return true;
    Log().error(
        "render: the {} ({}x{}, {} samples) is refused (status 0x{:x}); drawing straight "
        "into the window",
        what, size.x, size.y, samples, status);
    return false;
}

}  // namespace pw
