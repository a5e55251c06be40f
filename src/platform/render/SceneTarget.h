#pragma once
// The off-screen target of the 3-D pass: a colour texture the resolve pass reads and a depth
// buffer; with multisampling, a multisampled pair drawn into and resolved into the texture; below
// full scale, a copy of the filtered picture that is stretched onto the window. Needs a current GL
// context.
#include <glm/vec2.hpp>

#include <cstdint>

namespace pw {

struct SceneTarget {
    glm::ivec2 size{0};
    int samples = 0;
    unsigned fbo = 0, color = 0, depth = 0;        // single-sampled: read by the resolve pass
    unsigned msFbo = 0, msColor = 0, msDepth = 0;  // multisampled, when samples > 0
    unsigned postFbo = 0, postColor = 0;           // the filtered image, when it is stretched after
    uint64_t generation = 0;                       // grows at every rebuild: what it held is gone

    SceneTarget() = default;
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;
    ~SceneTarget() { Release(); }

    void Release();
    /// (Re)builds the target when its size, sample count or need of a filtered copy changes. False
    /// with a log line when the driver refuses it (the caller draws straight into the window).
    bool Ensure(glm::ivec2 want, int wantSamples, bool wantPost);

    /// The framebuffer the 3-D pass draws into.
    unsigned DrawFbo() const { return samples > 0 ? msFbo : fbo; }

private:
    unsigned ColorTexture() const;
    unsigned Renderbuffer(unsigned format, int count) const;
    bool Complete(const char* what) const;
};

}  // namespace pw
