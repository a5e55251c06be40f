// Renderer. Sections:
//   shaders          GLSL sources (lit meshes, unlit lines/particles, UI)
//   Impl             GL objects and the per-frame draw lists
//   3-D pass         recording and Flush3D
//   scene target     the off-screen 3-D target and its resolve to the window
//   UI pass          quads, text, FlushUI
//   read-back        ReadPixels, SavePng
#include "platform/render/Renderer.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/core/Log.h"
#include "platform/render/MeshCache.h"
#include "platform/render/PixelRect.h"
#include "platform/render/PixelRegion.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/Texture.h"

namespace pw {

// ---------------------------------------------------------------------------------------------- shaders
namespace {

const char* kFogGlsl = R"(
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;  // start, end, density
// `dist` is the depth along the view, not the distance to the eye: a flat backdrop then fogs in
// straight bands instead of rings around the view centre.
vec3 ApplyFog(vec3 c, float dist) {
    float f = 1.0;
    if (uFogMode == 1) f = clamp((uFogParams.y - dist) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
    else if (uFogMode == 2) f = exp(-uFogParams.z * dist);
    else if (uFogMode == 3) { float d = uFogParams.z * dist; f = exp(-d * d); }
    return mix(uFogColor, c, f);
}
)";

// Lit per vertex: a software rasterizer's cost is per fragment, and the goods are low-poly with a
// soft wrap light and no highlights, so the light is the same to the eye. Fog stays per fragment
// (a large ground quad runs far past the fog's end).
const char* kLitVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aColor;  // rgb: a shade of the material (a = 0) or a colour of its own (a = 1)
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProj;
uniform mat3 uNormalMat;
uniform vec4 uColor;
uniform float uVertexColors;  // 0 draws the material's colour alone (ghosts, glass)
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform float uWrap;
out vec4 vShade;
out float vDist;
void main() {
    vec4 v = uView * (uModel * vec4(aPos, 1.0));
    vec3 n = normalize(uNormalMat * aNormal);
    float diffuse = max((dot(n, uToLight) + uWrap) / (1.0 + uWrap), 0.0);
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 albedo = mix(uColor.rgb, mix(uColor.rgb * aColor.rgb, aColor.rgb, aColor.a), uVertexColors);
    vec3 c = albedo * (ambient + uLightColor * diffuse);
    vShade = vec4(c, uColor.a);
    gl_Position = uProj * v;
    // The depth in front of the eye, kept signed so that a primitive reaching behind the eye
    // interpolates through zero (abs() at each vertex would fold it back); under a perspective
    // projection that depth is w.
    vDist = uProj[3][3] == 0.0 ? gl_Position.w : abs(v.z);
}
)";

const char* kLitFs = R"(
in vec4 vShade;
in float vDist;
out vec4 oColor;
void main() { oColor = vec4(ApplyFog(vShade.rgb, vDist), vShade.a); }
)";

const char* kUnlitVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uView;
uniform mat4 uProj;
out vec4 vColor;
out vec2 vUv;
out float vDist;
void main() {
    vec4 v = uView * vec4(aPos, 1.0);
    vColor = aColor;
    vUv = aUv;
    vDist = abs(v.z);
    gl_Position = uProj * v;
}
)";

const char* kUnlitFs = R"(
in vec4 vColor;
in vec2 vUv;
in float vDist;
out vec4 oColor;
void main() {
    float a = vColor.a;
    if (vUv.x >= 0.0) {  // round particle: soft disc
        float r = length(vUv * 2.0 - 1.0);
        a *= 1.0 - smoothstep(0.8, 1.0, r);
    }
    if (a <= 0.002) discard;
    oColor = vec4(ApplyFog(vColor.rgb, vDist), a);
}
)";

const char* kUiVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aRectSize;
layout(location = 5) in vec4 aParams;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec2 vRectSize;
flat out vec4 vParams;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vRectSize = aRectSize;
    vParams = aParams;
    gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";

const char* kUiFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;      // 0..1 across the rectangle, y down
flat in vec2 vRectSize;
flat in vec4 vParams;  // corner radius, fill method, fill amount, origin + 4 * counter-clockwise
uniform sampler2D uTex;
out vec4 oColor;
const float TAU = 6.28318530718;
bool Filled() {
    int method = int(vParams.y + 0.5);
    float amount = vParams.z;
    if (method == 0 || amount >= 1.0) return true;
    int origin = int(vParams.w + 0.5) & 3;
    bool ccw = vParams.w > 3.5;
    vec2 p = vec2(vLocal.x, 1.0 - vLocal.y);  // y up, as fills are defined
    if (method == 1) return origin == 0 ? p.x <= amount : p.x >= 1.0 - amount;
    if (method == 2) return origin == 0 ? p.y <= amount : p.y >= 1.0 - amount;
    vec2 d = p - 0.5;
    vec2 s = origin == 0 ? vec2(0, -1) : origin == 1 ? vec2(1, 0) : origin == 2 ? vec2(0, 1) : vec2(-1, 0);
    float ccwAngle = atan(s.x * d.y - s.y * d.x, dot(s, d));
    float a = ccw ? ccwAngle : -ccwAngle;
    if (a < 0.0) a += TAU;
    return a <= amount * TAU;
}
void main() {
    if (!Filled()) discard;
    vec4 c = vColor * texture(uTex, vUv);
    float r = vParams.x;
    if (r > 0.0) {
        vec2 p = (vLocal - 0.5) * vRectSize;
        vec2 q = abs(p) - (vRectSize * 0.5 - vec2(r));
        float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        c.a *= clamp(0.5 - dist / max(fwidth(dist), 1e-4), 0.0, 1.0);
    }
    if (c.a <= 0.002) discard;
    oColor = c;
}
)";

// Most UI pixels are plain: the inside of a panel or a button, a glyph. A software rasterizer pays
// for every instruction of a program on every pixel, and the effects' program (its discards and
// derivatives) costs about twice this one, so it only draws what needs it: corners and fills.
const char* kUiPlainFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() { oColor = vColor * texture(uTex, vUv); }
)";

// A triangle covering the whole viewport, made from the vertex index alone (no buffers).
const char* kResolveVs = R"(#version 330 core
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1)) - 1.0;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// The edge filter, in the manner of fast approximate anti-aliasing, at the scene target's size: the
// luma of the pixel and its four neighbours (unfiltered fetches, the cheapest reads a software
// rasterizer has); where their contrast is low the pixel passes through. On an edge the pixel is
// blended with its neighbour across the edge, so each side of a stair step meets the other half way.
const char* kResolveFs = R"(#version 330 core
uniform sampler2D uScene;
out vec4 oColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    ivec2 hi = textureSize(uScene, 0) - 1;
    vec3 m = texelFetch(uScene, p, 0).rgb;
    vec3 n = texelFetch(uScene, ivec2(p.x, min(p.y + 1, hi.y)), 0).rgb;
    vec3 s = texelFetch(uScene, ivec2(p.x, max(p.y - 1, 0)), 0).rgb;
    vec3 e = texelFetch(uScene, ivec2(min(p.x + 1, hi.x), p.y), 0).rgb;
    vec3 w = texelFetch(uScene, ivec2(max(p.x - 1, 0), p.y), 0).rgb;
    float lm = Luma(m), ln = Luma(n), ls = Luma(s), le = Luma(e), lw = Luma(w);
    float lo = min(lm, min(min(ln, ls), min(le, lw)));
    float top = max(lm, max(max(ln, ls), max(le, lw)));
    float range = top - lo;
    if (range < max(0.05, top * 0.125)) { oColor = vec4(m, 1.0); return; }
    // Across a horizontal edge the luma changes vertically: blend with the neighbour on the other
    // side of the edge, the one of the pair that differs most.
    bool horizontal = abs(ln + ls - 2.0 * lm) >= abs(le + lw - 2.0 * lm);
    vec3 a = horizontal ? n : e, b = horizontal ? s : w;
    float da = abs((horizontal ? ln : le) - lm), db = abs((horizontal ? ls : lw) - lm);
    vec3 other = da >= db ? a : b;
    oColor = vec4(mix(m, other, 0.35 * max(da, db) / range), 1.0);
}
)";

// A target onto the window: one bilinear tap a pixel (a little cheaper than the driver's blit).
const char* kStretchFs = R"(#version 330 core
uniform sampler2D uScene;
uniform vec2 uInvOut;  // 1 / the window's size in pixels
out vec4 oColor;
void main() { oColor = vec4(texture(uScene, gl_FragCoord.xy * uInvOut).rgb, 1.0); }
)";

std::string WithFog(const char* body) { return std::string("#version 330 core\n") + kFogGlsl + body; }

struct UnlitVertex {
    glm::vec3 pos;
    glm::vec4 color;
    glm::vec2 uv;
    bool operator==(const UnlitVertex&) const = default;
};

struct UiVertex {
    glm::vec2 pos;
    glm::vec2 uv;
    glm::vec4 color;
    glm::vec2 local;
    glm::vec2 rectSize;
    glm::vec4 params;
    bool operator==(const UiVertex&) const = default;
};

struct MeshDraw {
    const MeshCache::GpuMesh* mesh;
    glm::mat4 model;
    glm::vec4 color;
    float depth;  // view-space distance along the view axis, for sorting
    // The depth follows from the model and the view, which are compared on their own.
    bool operator==(const MeshDraw& o) const {
        return mesh == o.mesh && model == o.model && color == o.color;
    }
};

struct UiBatch {
    unsigned texture;
    bool effects;  // drawn by the effects' program (rounded corners, fills), else the plain one
    int first, count;
};

// Quads reach the GL as two triangles, six vertices.
constexpr size_t kQuadVertices = 6;

/// A frame's UI as it goes to the GL: the quads' vertices in painter's order, cut into batches of
/// one texture and program, and each quad's texture and program to compare it by.
struct UiList {
    std::vector<UiVertex> verts;
    std::vector<UiBatch> batches;
    std::vector<uint64_t> quadKeys;  // texture << 1 | effects, one a quad

    void Clear() {
        verts.clear();
        batches.clear();
        quadKeys.clear();
    }
    void Swap(UiList& o) {
        std::swap(verts, o.verts);
        std::swap(batches, o.batches);
        std::swap(quadKeys, o.quadKeys);
    }
    size_t Quads() const { return quadKeys.size(); }
    bool SameQuad(size_t i, const UiList& o, size_t j) const {
        return quadKeys[i] == o.quadKeys[j] && std::equal(verts.begin() + ptrdiff_t(i * kQuadVertices),
                                                          verts.begin() + ptrdiff_t((i + 1) * kQuadVertices),
                                                          o.verts.begin() + ptrdiff_t(j * kQuadVertices));
    }
};

/// Where the parts of edges in front of the near plane land in a viewport of `size` pixels; edges
/// are given in clip space. The GL clips at the near plane, so nothing behind it is drawn: an edge
/// reaching behind the eye counts up to where it crosses that plane.
class ScreenBounds {
public:
    explicit ScreenBounds(glm::ivec2 size) : m_size(size) {}
    void AddEdge(const glm::vec4& a, const glm::vec4& b) {
        const float da = a.z + a.w, db = b.z + b.w;  // >= 0 in front of the near plane
        if (da >= 0) AddPoint(a);
        if (db >= 0) AddPoint(b);
        if ((da < 0) != (db < 0)) AddPoint(glm::mix(a, b, da / (da - db)));
    }
    /// The pixels touched, with a pixel to spare for the rasterizer's rounding.
    PixelRect Rect() const {
        if (m_unbounded) return PixelRect::Whole(m_size);
        if (m_hi.x < m_lo.x) return {};
        const glm::vec2 px(m_size);
        return PixelRect::Around((m_lo * 0.5f + 0.5f) * px, (m_hi * 0.5f + 0.5f) * px)
            .Grown(1)
            .ClampedTo(m_size);
    }

private:
    void AddPoint(const glm::vec4& c) {
        if (!(c.w > 1e-6f)) {  // a projection whose near plane is not in front of the eye
            m_unbounded = true;
            return;
        }
        const glm::vec2 ndc = glm::clamp(glm::vec2(c) / c.w, glm::vec2(-2), glm::vec2(2));
        m_lo = glm::min(m_lo, ndc);
        m_hi = glm::max(m_hi, ndc);
    }

    glm::ivec2 m_size;
    glm::vec2 m_lo{1e9f}, m_hi{-1e9f};
    bool m_unbounded = false;
};

/// Adds to `out` the rectangles of the items that differ between this frame's list of `now` items
/// and the last frame's of `was`, from both: whatever either drew there is drawn again. `same(i, j)`
/// compares this frame's item i with the last one's j; `rectNow(i)` and `rectWas(j)` give their
/// rectangles. Lists of one length are compared place by place. When one grew or shrank, what
/// matches at their starts and at their ends is kept and everything between counts: outside it a
/// pixel is drawn by the same items in the same order in both frames.
template <typename Same, typename RectNow, typename RectWas, typename Out>
void AddChanged(size_t now, size_t was, Same same, RectNow rectNow, RectWas rectWas, Out& out) {
    if (now == was) {
        for (size_t i = 0; i < now; ++i)
            if (!same(i, i)) {
                out.Add(rectNow(i));
                out.Add(rectWas(i));
            }
        return;
    }
    const size_t shorter = std::min(now, was);
    size_t head = 0, tail = 0;
    while (head < shorter && same(head, head)) ++head;
    while (tail < shorter - head && same(now - 1 - tail, was - 1 - tail)) ++tail;
    for (size_t i = head; i < now - tail; ++i) out.Add(rectNow(i));
    for (size_t j = head; j < was - tail; ++j) out.Add(rectWas(j));
}

/// AddChanged over two lists of `group` elements an item, compared element by element.
template <typename T, typename RectOf>
void AddChangedGroups(const std::vector<T>& now, const std::vector<T>& was, size_t group, RectOf rectOf,
                      PixelRect& out) {
    AddChanged(
        now.size() / group, was.size() / group,
        [&](size_t i, size_t j) {
            return std::equal(now.begin() + ptrdiff_t(i * group), now.begin() + ptrdiff_t((i + 1) * group),
                              was.begin() + ptrdiff_t(j * group));
        },
        [&](size_t i) { return rectOf(&now[i * group]); }, [&](size_t j) { return rectOf(&was[j * group]); },
        out);
}

/// Limits drawing to `r` of a framebuffer of `size` pixels (no limit when it covers it).
void Scissor(const PixelRect& r, glm::ivec2 size) {
    if (r.Covers(size)) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(r.lo.x, r.lo.y, std::max(r.hi.x - r.lo.x, 0), std::max(r.hi.y - r.lo.y, 0));
}

/// Describes a vertex attribute of `T` for a stream VAO.
template <typename T>
void Attribute(unsigned index, int components, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, GLsizei(sizeof(T)),
                          reinterpret_cast<void*>(offset));
}

}  // namespace

/// The off-screen target of the 3-D pass: a colour texture the resolve pass reads and a depth
/// buffer; with multisampling, a multisampled pair drawn into and resolved into the texture.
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

    void Release() {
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

    /// (Re)builds the target when its size, sample count or need of a filtered copy changes. False
    /// with a log line when the driver refuses it (the caller draws straight into the window).
    bool Ensure(glm::ivec2 want, int wantSamples, bool wantPost) {
        if (fbo && want == size && wantSamples == samples && wantPost == (postFbo != 0)) return true;
        Release();
        ++generation;
        size = want;
        samples = wantSamples;
        color = ColorTexture();
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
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
        if (!ok) Release();
        return ok;
    }

    /// The framebuffer the 3-D pass draws into.
    unsigned DrawFbo() const { return samples > 0 ? msFbo : fbo; }

private:
    unsigned ColorTexture() const {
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
    unsigned Renderbuffer(GLenum format, int count) const {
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
    bool Complete(const char* what) const {
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        if (status == GL_FRAMEBUFFER_COMPLETE) return true;
        Log().error(
            "render: the {} ({}x{}, {} samples) is refused (status 0x{:x}); drawing straight "
            "into the window",
            what, size.x, size.y, samples, status);
        return false;
    }
};

// A frame the GL has not finished after this long is not waited for any more (a hung driver must
// not hang the game).
constexpr GLuint64 kFrameWaitNs = 1'000'000'000;

// ---------------------------------------------------------------------------------------------- Impl
struct Renderer::Impl {
    ShaderProgram lit, unlit, ui, uiPlain, resolve, stretch;
    MeshCache meshes;
    SceneTarget target;
    float sceneScale = 1;
    SceneAntiAliasing aa = SceneAntiAliasing::EdgeFilter;
    bool targetFailed = false;  // the driver refused a target: draw straight into the window
    unsigned unlitVao = 0, unlitVbo = 0, uiVao = 0, uiVbo = 0, emptyVao = 0;
    std::unique_ptr<Texture> white;
    std::unique_ptr<Font> font;
    std::unique_ptr<Texture> fontAtlas;
    uint64_t uploadedAtlasVersion = 0, uploadedAtlasClears = 0;
    bool fontWarned = false;

    // Frame state.
    glm::ivec2 drawable{1, 1};
    SceneView view;
    glm::mat4 cameraWorld{1};
    bool inFrame = false, pending3D = false, inUI = false;
    UiCanvas canvas;
    float pixelsPerUnit = 1;  // drawable pixels per canvas unit
    Stats stats;

    std::vector<MeshDraw> opaque, translucent;
    std::vector<UnlitVertex> lineVerts, particleVerts;

    // The last 3-D pass drawn, to tell what of this frame's picture differs from it: the target
    // still holds that picture (and below full scale its filtered copy).
    struct LastScene {
        std::vector<MeshDraw> opaque, translucent;
        std::vector<UnlitVertex> lineVerts, particleVerts;
        SceneView view;
        uint64_t generation = 0;
        bool valid = false;
    } last;
    bool reuseScene = true;
    // The end of the frame before: a frame waits for it before it ends, so the GL runs at most one
    // frame behind. Nothing else may hold the CPU back: a frame that reuses its 3-D picture reads
    // nothing the GL is still drawing, and frames would queue up (each with its own vertex data)
    // without bound in memory and in latency.
    GLsync lastFrameDone = nullptr;

    // The window's back buffer keeps the last frame after a swap (the system copies it rather than
    // flipping buffers): a frame then draws only the part of the window that changed.
    bool windowKeepsFrame = false;
    struct LastWindow {
        UiList ui;
        glm::ivec2 drawable{0};
        glm::vec2 canvas{0};
        bool valid = false;
    } lastWindow;
    PixelRect sceneDirty;     // this frame's part of the 3-D target drawn again
    PixelRegion windowDirty;  // this frame's part of the window drawn again
    bool composed = false;    // the window's part of this frame's 3-D view is drawn (the UI goes over it)
    bool uiSplit = false;     // the UI went to the GL in pieces (a font atlas update between them)

    /// Where `d` lands in a target of `size` pixels: the twelve edges of its mesh's bounds.
    static PixelRect DrawRect(const MeshDraw& d, const glm::mat4& clip, glm::ivec2 size) {
        const glm::mat4 m = clip * d.model;
        const glm::vec3 lo = d.mesh->boundsMin, hi = d.mesh->boundsMax;
        glm::vec4 corner[8];
        for (int c = 0; c < 8; ++c)
            corner[c] = m * glm::vec4(c & 1 ? hi.x : lo.x, c & 2 ? hi.y : lo.y, c & 4 ? hi.z : lo.z, 1);
        ScreenBounds b(size);
        for (int c = 0; c < 8; ++c)
            for (int axis : {1, 2, 4})
                if (!(c & axis)) b.AddEdge(corner[c], corner[c | axis]);
        return b.Rect();
    }

    /// The part of the 3-D target this frame must draw again: nothing when it is the last frame's
    /// picture, the whole target when what it held is gone or the view itself changed.
    PixelRect SceneChanges() const {
        const glm::ivec2 size = stats.sceneSize;
        const PixelRect whole = PixelRect::Whole(size);
        if (!reuseScene || targetFailed || aa != SceneAntiAliasing::EdgeFilter || !last.valid ||
            last.generation != target.generation || !(last.view == view))
            return whole;
        const glm::mat4 clip = view.projection * view.view;
        PixelRect r;
        // A mesh by its bounds, a strip or particle by its two triangles' edges.
        auto drawRect = [&](const MeshDraw* d) { return DrawRect(*d, clip, size); };
        auto quadRect = [&](const UnlitVertex* v) {
            glm::vec4 p[kQuadVertices];
            for (size_t i = 0; i < kQuadVertices; ++i) p[i] = clip * glm::vec4(v[i].pos, 1);
            ScreenBounds b(size);
            for (size_t t = 0; t < kQuadVertices; t += 3)
                for (size_t i = 0; i < 3; ++i) b.AddEdge(p[t + i], p[t + (i + 1) % 3]);
            return b.Rect();
        };
        AddChangedGroups(opaque, last.opaque, 1, drawRect, r);
        AddChangedGroups(translucent, last.translucent, 1, drawRect, r);
        AddChangedGroups(lineVerts, last.lineVerts, kQuadVertices, quadRect, r);
        AddChangedGroups(particleVerts, last.particleVerts, kQuadVertices, quadRect, r);
        return r.ClampedTo(size);
    }

    /// The part of the window this frame must draw again: where the 3-D view changed and where the UI
    /// did, or all of it when the window does not hold the last frame.
    PixelRegion WindowChanges() const {
        const PixelRegion whole = PixelRegion::Whole(drawable);
        if (!windowKeepsFrame || !lastWindow.valid || lastWindow.drawable != drawable ||
            lastWindow.canvas != canvas.size || uiSplit || targetFailed ||
            aa != SceneAntiAliasing::EdgeFilter)
            return whole;
        // The edge filter reads a pixel's neighbours and the stretch blends two target pixels: two
        // target pixels around what changed, then one window pixel for rounding.
        PixelRegion r;
        r.Add(sceneDirty.Grown(2).ClampedTo(stats.sceneSize).Mapped(stats.sceneSize, drawable).Grown(1));
        const glm::vec2 toPixels = glm::vec2(drawable) / canvas.size;
        auto quadRect = [&](const UiList& list, size_t quad) {
            const UiVertex* v = &list.verts[quad * kQuadVertices];
            glm::vec2 lo(1e9f), hi(-1e9f);
            for (size_t i = 0; i < kQuadVertices; ++i) {
                lo = glm::min(lo, v[i].pos);
                hi = glm::max(hi, v[i].pos);
            }
            // Canvas y runs down, the window's up.
            const float h = float(drawable.y);
            return PixelRect::Around({lo.x * toPixels.x, h - hi.y * toPixels.y},
                                     {hi.x * toPixels.x, h - lo.y * toPixels.y})
                .Grown(1);
        };
        const UiList &now = uiList, &was = lastWindow.ui;
        AddChanged(
            now.Quads(), was.Quads(), [&](size_t i, size_t j) { return now.SameQuad(i, was, j); },
            [&](size_t i) { return quadRect(now, i); }, [&](size_t j) { return quadRect(was, j); }, r);
        return r.ClampedTo(drawable);
    }
    /// Keeps this frame's lists as the last scene (swapped, so no storage is copied or freed).
    void KeepAsLast(bool valid) {
        std::swap(last.opaque, opaque);
        std::swap(last.translucent, translucent);
        std::swap(last.lineVerts, lineVerts);
        std::swap(last.particleVerts, particleVerts);
        last.view = view;
        last.generation = target.generation;
        last.valid = valid;
    }
    UiList uiList;
    Font::Layout layout;  // reused between DrawText calls

    ~Impl() {
        if (lastFrameDone) glDeleteSync(lastFrameDone);
        glDeleteVertexArrays(1, &unlitVao);
        glDeleteBuffers(1, &unlitVbo);
        glDeleteVertexArrays(1, &uiVao);
        glDeleteBuffers(1, &uiVbo);
        glDeleteVertexArrays(1, &emptyVao);
    }

    void SetFog(ShaderProgram& p) const {
        const Fog& f = view.fog;
        p.Set("uFogMode", int(f.mode));
        p.Set("uFogColor", f.color);
        p.Set("uFogParams", glm::vec3(f.start, f.end, f.density));
    }

    void UploadAndDraw(unsigned vao, unsigned vbo, const void* data, size_t bytes, int vertexCount) const {
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes), data, GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, vertexCount);
    }

    void PushQuad(std::vector<UnlitVertex>& out, const glm::vec3 c[4], const glm::vec4& color,
                  bool round) const {
        const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i : {0, 1, 2, 0, 2, 3}) out.push_back({c[i], color, round ? uv[i] : glm::vec2(-1)});
    }
};

Renderer::Renderer(std::unique_ptr<Impl> impl) : m(std::move(impl)) {}
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::Create(const std::string& fontPath, ProgramCache* programs) {
    return Create(Font::Load(fontPath), programs);
}

std::unique_ptr<Renderer> Renderer::Create(std::unique_ptr<Font> font, ProgramCache* programs) {
    if (epoxy_gl_version() < 33) {
        Log().error("render: needs OpenGL 3.3, the context offers {}.{}", epoxy_gl_version() / 10,
                    epoxy_gl_version() % 10);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    if (!impl->lit.Build("lit", kLitVs, WithFog(kLitFs), programs) ||
        !impl->unlit.Build("unlit", kUnlitVs, WithFog(kUnlitFs), programs) ||
        !impl->ui.Build("ui", kUiVs, kUiFs, programs) ||
        !impl->uiPlain.Build("ui plain", kUiVs, kUiPlainFs, programs) ||
        !impl->resolve.Build("resolve", kResolveVs, kResolveFs, programs) ||
        !impl->stretch.Build("stretch", kResolveVs, kStretchFs, programs))
        return nullptr;
    glGenVertexArrays(1, &impl->emptyVao);  // the core profile draws nothing without a bound VAO

    glGenVertexArrays(1, &impl->unlitVao);
    glGenBuffers(1, &impl->unlitVbo);
    glBindVertexArray(impl->unlitVao);
    glBindBuffer(GL_ARRAY_BUFFER, impl->unlitVbo);
    Attribute<UnlitVertex>(0, 3, offsetof(UnlitVertex, pos));
    Attribute<UnlitVertex>(1, 4, offsetof(UnlitVertex, color));
    Attribute<UnlitVertex>(2, 2, offsetof(UnlitVertex, uv));

    glGenVertexArrays(1, &impl->uiVao);
    glGenBuffers(1, &impl->uiVbo);
    glBindVertexArray(impl->uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, impl->uiVbo);
    Attribute<UiVertex>(0, 2, offsetof(UiVertex, pos));
    Attribute<UiVertex>(1, 2, offsetof(UiVertex, uv));
    Attribute<UiVertex>(2, 4, offsetof(UiVertex, color));
    Attribute<UiVertex>(3, 2, offsetof(UiVertex, local));
    Attribute<UiVertex>(4, 2, offsetof(UiVertex, rectSize));
    Attribute<UiVertex>(5, 4, offsetof(UiVertex, params));
    glBindVertexArray(0);

    const uint8_t whitePixel[4] = {255, 255, 255, 255};
    impl->white = Texture::Create({1, 1}, Texture::Format::Rgba8, whitePixel);
    impl->font = std::move(font);
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

size_t Renderer::CachedMeshCount() const { return m->meshes.Size(); }

// ---------------------------------------------------------------------------------------------- 3-D pass
void Renderer::BeginFrame(glm::ivec2 drawableSize, const SceneView& view) {
    if (m->inFrame) EndFrame();  // a frame left open is finished rather than mixed into this one
    m->drawable = glm::max(drawableSize, glm::ivec2(1));
    m->view = view;
    m->cameraWorld = glm::inverse(view.view);
    m->inFrame = m->pending3D = true;
    m->inUI = false;
    m->stats = {};
    m->stats.sceneSize = SceneSizeFor(m->drawable);
    m->opaque.clear();
    m->translucent.clear();
    m->lineVerts.clear();
    m->particleVerts.clear();
    m->uiList.Clear();
    m->composed = m->uiSplit = false;
}

void Renderer::DrawMesh(const MeshShape& shape, const glm::mat4& model, const glm::vec4& color) {
    const MeshCache::GpuMesh& mesh = m->meshes.Get(shape);
    const float depth = (m->view.view * model[3]).z;
    (color.a < 0.999f ? m->translucent : m->opaque).push_back({&mesh, model, color, depth});
}

void Renderer::DrawLines(std::span<const glm::vec3> points, const glm::vec4& color, float width) {
    const glm::vec3 eye = m->cameraWorld[3];
    for (size_t i = 0; i + 1 < points.size(); i += 2) {
        const glm::vec3 a = points[i], b = points[i + 1];
        glm::vec3 side = glm::cross(b - a, eye - (a + b) * 0.5f);
        const float len = glm::length(side);
        if (len < 1e-9f) continue;
        side *= width * 0.5f / len;
        const glm::vec3 c[4] = {a - side, a + side, b + side, b - side};
        m->PushQuad(m->lineVerts, c, color, false);
        ++m->stats.lineSegments;
    }
}

void Renderer::DrawParticles(std::span<const Particle> particles) {
    const glm::vec3 right = m->cameraWorld[0], up = m->cameraWorld[1];
    for (const Particle& p : particles) {
        const float c = std::cos(p.rotation), s = std::sin(p.rotation);
        const glm::vec3 r = (c * right + s * up) * (p.size.x * 0.5f);
        const glm::vec3 u = (c * up - s * right) * (p.size.y * 0.5f);
        const glm::vec3 q[4] = {p.position - r - u, p.position + r - u, p.position + r + u,
                                p.position - r + u};
        m->PushQuad(m->particleVerts, q, p.color, p.round);
    }
    m->stats.particles += int(particles.size());
}

void Renderer::Flush3D() {
    if (!m->pending3D) return;
    m->pending3D = false;
    Impl& s = *m;
    const glm::ivec2 target = s.stats.sceneSize;
    const int samples = s.aa == SceneAntiAliasing::Msaa4 ? 4 : 0;
    // Filtered at the target's size, then stretched: the filter's cost goes with the scale too.
    const bool post = samples == 0 && target != s.drawable;
    if (!s.targetFailed && !s.target.Ensure(target, samples, post)) s.targetFailed = true;
    if (s.targetFailed) s.stats.sceneSize = s.drawable;
    // Opaque: near to far, so the depth test rejects hidden fragments before they are shaded (the
    // far backdrop and ground would otherwise be shaded under everything in front of them).
    // Translucent: far to near, for blending. Sorted before the comparison with the last scene: the
    // same lists sort the same way.
    std::sort(s.opaque.begin(), s.opaque.end(),
              [](const MeshDraw& a, const MeshDraw& b) { return a.depth < b.depth; });
    std::sort(s.translucent.begin(), s.translucent.end(),
              [](const MeshDraw& a, const MeshDraw& b) { return a.depth > b.depth; });
    s.stats.opaqueDraws = int(s.opaque.size());
    s.stats.translucentDraws = int(s.translucent.size());
    // Only what changed is drawn again, into the picture the target kept from the last frame.
    s.sceneDirty = s.SceneChanges();
    s.stats.sceneReused = s.sceneDirty.Empty();
    if (s.stats.sceneReused) return;
    glBindFramebuffer(GL_FRAMEBUFFER, s.targetFailed ? 0 : s.target.DrawFbo());
    glViewport(0, 0, s.stats.sceneSize.x, s.stats.sceneSize.y);
    Scissor(s.sceneDirty, s.stats.sceneSize);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const glm::vec4& cc = s.view.clearColor;
    glClearColor(cc.r, cc.g, cc.b, cc.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    s.lit.Use();
    s.lit.Set("uView", s.view.view);
    s.lit.Set("uProj", s.view.projection);
    s.lit.Set("uToLight", glm::normalize(-s.view.light.direction));
    s.lit.Set("uLightColor", s.view.light.color * s.view.light.intensity);
    s.lit.Set("uSky", s.view.light.skyAmbient);
    s.lit.Set("uGround", s.view.light.groundAmbient);
    s.lit.Set("uWrap", s.view.light.wrap);
    s.SetFog(s.lit);
    s.lit.Set("uVertexColors", 1.0f);
    // A mesh wholly outside the part drawn (or off the screen) is left out: the GL would transform
    // all its vertices, on the game's thread, to find nothing to draw.
    const glm::mat4 clip = s.view.projection * s.view.view;
    auto drawMeshes = [&](const std::vector<MeshDraw>& draws) {
        for (const MeshDraw& d : draws) {
            if (!Impl::DrawRect(d, clip, s.stats.sceneSize).Overlaps(s.sceneDirty)) continue;
            const glm::mat3 linear(d.model);
            // Meshes are wound outward; the z mirror of the projection turns that clockwise on
            // screen. A mirroring model matrix flips it back.
            glFrontFace(glm::determinant(linear) < 0 ? GL_CCW : GL_CW);
            s.lit.Set("uModel", d.model);
            s.lit.Set("uNormalMat", glm::inverseTranspose(linear));
            s.lit.Set("uColor", d.color);
            glBindVertexArray(d.mesh->vao);
            glDrawElements(GL_TRIANGLES, d.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
        }
    };
    drawMeshes(s.opaque);

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    auto drawUnlit = [&](const std::vector<UnlitVertex>& verts) {
        if (verts.empty()) return;
        s.unlit.Use();
        s.unlit.Set("uView", s.view.view);
        s.unlit.Set("uProj", s.view.projection);
        s.SetFog(s.unlit);
        s.UploadAndDraw(s.unlitVao, s.unlitVbo, verts.data(), verts.size() * sizeof(UnlitVertex),
                        int(verts.size()));
    };
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);  // lines lying on a surface win the depth test against it
    drawUnlit(s.lineVerts);
    glDisable(GL_POLYGON_OFFSET_FILL);

    glEnable(GL_CULL_FACE);
    s.lit.Use();
    s.lit.Set("uVertexColors", 0.0f);  // a see-through good shows its outline, not its label
    drawMeshes(s.translucent);

    glDisable(GL_CULL_FACE);
    drawUnlit(s.particleVerts);

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    if (!s.targetFailed && samples > 0) {
        // Resolved into the texture (a multisampled read must match the window's format).
        glBindFramebuffer(GL_READ_FRAMEBUFFER, s.target.msFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.target.fbo);
        glBlitFramebuffer(0, 0, target.x, target.y, 0, 0, target.x, target.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    } else if (post) {
        // The edge filter at the target's size into the copy stretched after; at full scale it writes
        // the window when the frame is composed.
        FullScreenPass(s.resolve, s.target.color, s.target.postFbo, target,
                       s.sceneDirty.Grown(1).ClampedTo(target));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The window's part waits for the UI to be recorded: let the GL draw the 3-D view meanwhile
    // (a software rasterizer starts on its queue only at a flush or a draw into another target).
    glFlush();
    s.KeepAsLast(!s.targetFailed);
}

// ---------------------------------------------------------------------------------------------- scene target
void Renderer::SetSceneScale(float scale) {
    m->sceneScale = std::clamp(std::isfinite(scale) ? scale : 1.0f, kMinSceneScale, kMaxSceneScale);
}

float Renderer::SceneScale() const { return m->sceneScale; }

void Renderer::SetSceneAntiAliasing(SceneAntiAliasing aa) { m->aa = aa; }

void Renderer::SetSceneReuse(bool on) {
    m->reuseScene = on;
    m->last.valid = false;
}

void Renderer::SetWindowKeepsFrame(bool on) {
    m->windowKeepsFrame = on;
    m->lastWindow.valid = false;
}

void Renderer::ForgetWindow() { m->lastWindow.valid = false; }

SceneAntiAliasing Renderer::GetSceneAntiAliasing() const { return m->aa; }

glm::ivec2 Renderer::SceneSizeFor(glm::ivec2 drawableSize) const {
    const glm::ivec2 d = glm::max(drawableSize, glm::ivec2(1));
    if (m->sceneScale >= kMaxSceneScale) return d;
    const glm::ivec2 snapped = glm::ivec2(glm::round(glm::vec2(d) * m->sceneScale / 8.0f)) * 8;
    return glm::clamp(snapped, glm::ivec2(8), d);
}

void Renderer::FullScreenPass(ShaderProgram& program, unsigned texture, unsigned fbo, glm::ivec2 viewport,
                              const PixelRect& part) {
    Impl& s = *m;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, viewport.x, viewport.y);
    Scissor(part, viewport);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    program.Use();
    program.Set("uScene", 0);
    if (&program == &s.stretch) program.Set("uInvOut", glm::vec2(1.0f) / glm::vec2(viewport));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(s.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
}

void Renderer::ComposeWindow() {
    Impl& s = *m;
    if (s.composed) return;
    s.composed = true;
    s.windowDirty = s.WindowChanges();
    s.stats.windowDrawn = float(double(s.windowDirty.Area()) / (double(s.drawable.x) * s.drawable.y));
    s.stats.windowParts = s.windowDirty;
    // With no target the 3-D pass drew into the window itself.
    if (s.targetFailed) return;
    const SceneTarget& t = s.target;
    for (const PixelRect& part : s.windowDirty.Rects()) {
        if (t.samples > 0)
            FullScreenPass(s.stretch, t.color, 0, s.drawable, part);
        else if (t.postFbo)
            FullScreenPass(s.stretch, t.postColor, 0, s.drawable, part);
        else
            FullScreenPass(s.resolve, t.color, 0, s.drawable, part);
    }
}

// ---------------------------------------------------------------------------------------------- UI pass
UiCanvas Renderer::BeginUI(glm::vec2 reference) {
    Flush3D();
    m->inUI = true;
    m->canvas = UiCanvas::Fit(glm::vec2(m->drawable), reference);
    m->pixelsPerUnit = m->canvas.scale;
    m->uiList.Clear();
    return m->canvas;
}

namespace {

void EmitUiQuad(UiList& list, unsigned texture, bool effects, const glm::vec2 corners[4],
                const glm::vec2 uv[4], const glm::vec2 local[4], const glm::vec4& color, glm::vec2 rectSize,
                const glm::vec4& params) {
    std::vector<UiBatch>& batches = list.batches;
    if (batches.empty() || batches.back().texture != texture || batches.back().effects != effects)
        batches.push_back({texture, effects, int(list.verts.size()), 0});
    for (int i : {0, 1, 2, 0, 2, 3})
        list.verts.push_back({corners[i], uv[i], color, local[i], rectSize, params});
    batches.back().count += int(kQuadVertices);
    list.quadKeys.push_back(uint64_t(texture) << 1 | (effects ? 1 : 0));
}

constexpr glm::vec2 kWholeQuad[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

glm::vec2 Apply(const glm::mat3& t, glm::vec2 p) { return glm::vec2(t * glm::vec3(p, 1)); }

}  // namespace

void Renderer::DrawQuad(const UiQuad& q) {
    if (!m->inUI) {
        Log().warn("render: DrawQuad outside the UI pass (call BeginUI first)");
        return;
    }
    if (q.color.a <= 0 || q.size.x <= 0 || q.size.y <= 0) return;
    if (q.fill != FillMethod::None && q.fillAmount <= 0) return;
    const float radius = std::clamp(q.cornerRadius, 0.0f, std::min(q.size.x, q.size.y) * 0.5f);
    const bool filled = q.fill != FillMethod::None && q.fillAmount < 1;
    const glm::vec4 params{radius, float(int(q.fill)), std::clamp(q.fillAmount, 0.0f, 1.0f),
                           float((q.fillOrigin & 3) + (q.fillClockwise ? 0 : 4))};
    const unsigned tex = q.texture ? q.texture->Id() : m->white->Id();
    // The part of the quad between fractions `a` and `b` (0..1 across it, y down).
    auto piece = [&](glm::vec2 a, glm::vec2 b, bool effects) {
        if (b.x <= a.x || b.y <= a.y) return;  // a pill has no middle band
        const glm::vec2 local[4] = {a, {b.x, a.y}, b, {a.x, b.y}};
        glm::vec2 corners[4], uv[4];
        for (int i = 0; i < 4; ++i) {
            corners[i] = Apply(q.transform, q.pos + local[i] * q.size);
            uv[i] = glm::mix(glm::vec2(q.uvRect.x, q.uvRect.y), glm::vec2(q.uvRect.z, q.uvRect.w), local[i]);
        }
        EmitUiQuad(m->uiList, tex, effects, corners, uv, local, q.color, q.size, params);
    };
    if (filled || radius <= 0) {
        piece({0, 0}, {1, 1}, filled);
    } else {
        // Rounded: the effects' program draws the four corner squares alone, the plain one the cross
        // between them. The pieces share the whole quad's local coordinates, so the corners' curve
        // is the one the whole quad would have had.
        const glm::vec2 r = glm::vec2(radius) / q.size;
        piece({0, r.y}, {1, 1 - r.y}, false);
        piece({r.x, 0}, {1 - r.x, r.y}, false);
        piece({r.x, 1 - r.y}, {1 - r.x, 1}, false);
        for (const glm::vec2& c : kWholeQuad) piece(c * (1.0f - r), c * (1.0f - r) + r, true);
    }
    ++m->stats.uiQuads;
}

void Renderer::DrawText(std::string_view text, glm::vec2 pos, glm::vec2 size, const TextStyle& style,
                        const glm::mat3& transform, Font::CachedLayout* cache) {
    if (!m->inUI) {
        Log().warn("render: DrawText outside the UI pass (call BeginUI first)");
        return;
    }
    if (!m->font) {
        if (!m->fontWarned) Log().warn("render: no font loaded, text is not drawn");
        m->fontWarned = true;
        return;
    }
    if (text.empty() || style.size <= 0) return;
    const float ppu = m->pixelsPerUnit;
    const int px = std::max(1, int(std::lround(style.size * ppu)));
    const float wrapWidth = style.wrap ? size.x * ppu : 0;
    if (!cache) m->font->LayoutText(text, px, style.align, wrapWidth, m->layout);
    const Font::Layout& layout =
        cache ? m->font->LayoutCached(text, px, style.align, wrapWidth, *cache) : m->layout;
    const glm::vec2 block = layout.size / ppu;
    glm::vec2 origin = pos;
    if (style.align == TextAlign::Center) origin.x += (size.x - block.x) * 0.5f;
    if (style.align == TextAlign::Right) origin.x += size.x - block.x;
    if (style.valign == TextVAlign::Middle) origin.y += (size.y - block.y) * 0.5f;
    if (style.valign == TextVAlign::Bottom) origin.y += size.y - block.y;
    origin = glm::round(origin * ppu) / ppu;  // whole pixels keep glyphs crisp when not transformed

    // The atlas is uploaded before its glyphs are used; text drawn after a clear in the same frame
    // still finds its glyphs because layout retries after clearing.
    if (!m->fontAtlas || m->uploadedAtlasVersion != m->font->AtlasVersion()) {
        // Added glyphs leave the others in place, but after a clear the quads already recorded would
        // sample the new image: they are drawn first, and the UI goes in pieces this frame.
        if (m->fontAtlas && m->uploadedAtlasClears != m->font->AtlasClears()) {
            m->uiSplit = true;
            FlushUI();
            m->uiList.Clear();
        }
        const glm::ivec2 atlasSize(m->font->AtlasSize());
        if (!m->fontAtlas)
            m->fontAtlas = Texture::Create(atlasSize, Texture::Format::Alpha8, m->font->AtlasPixels());
        else
            m->fontAtlas->Update(m->font->AtlasPixels());
        m->uploadedAtlasVersion = m->font->AtlasVersion();
        m->uploadedAtlasClears = m->font->AtlasClears();
    }
    const glm::vec4 noEffects{0, 0, 1, 0};
    auto emit = [&](glm::vec2 offset, const glm::vec4& color) {
        for (const Font::PlacedGlyph& g : layout.glyphs) {
            const glm::vec2 p0 = origin + offset + g.pos / ppu, p1 = p0 + g.size / ppu;
            const glm::vec2 corners[4] = {Apply(transform, p0), Apply(transform, {p1.x, p0.y}),
                                          Apply(transform, p1), Apply(transform, {p0.x, p1.y})};
            const glm::vec2 uv[4] = {g.uv0, {g.uv1.x, g.uv0.y}, g.uv1, {g.uv0.x, g.uv1.y}};
            EmitUiQuad(m->uiList, m->fontAtlas->Id(), false, corners, uv, kWholeQuad, color, g.size / ppu,
                       noEffects);
        }
        m->stats.glyphs += int(layout.glyphs.size());
    };
    if (style.shadowColor.a > 0) emit(style.shadowOffset, style.shadowColor);
    emit({0, 0}, style.color);
}

glm::vec2 Renderer::MeasureText(std::string_view text, float fontSize, float wrapWidth) {
    if (!m->font || fontSize <= 0) return {0, 0};
    const float ppu = m->pixelsPerUnit;
    const int px = std::max(1, int(std::lround(fontSize * ppu)));
    return m->font->Measure(text, px, wrapWidth * ppu) / ppu;
}

void Renderer::FlushUI() {
    Impl& s = *m;
    ComposeWindow();
    s.stats.uiBatches += int(s.uiList.batches.size());
    if (s.uiList.verts.empty() || s.windowDirty.Empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, s.drawable.x, s.drawable.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const glm::mat4 proj = glm::ortho(0.0f, s.canvas.size.x, s.canvas.size.y, 0.0f, -1.0f, 1.0f);
    for (ShaderProgram* p : {&s.ui, &s.uiPlain}) {
        p->Use();
        p->Set("uProj", proj);
        p->Set("uTex", 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(s.uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.uiVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(s.uiList.verts.size() * sizeof(UiVertex)), s.uiList.verts.data(),
                 GL_STREAM_DRAW);
    // All of the UI into each part drawn again: the scissor keeps what lands outside.
    for (const PixelRect& part : s.windowDirty.Rects()) {
        Scissor(part, s.drawable);
        for (const UiBatch& b : s.uiList.batches) {
            (b.effects ? s.ui : s.uiPlain).Use();
            glBindTexture(GL_TEXTURE_2D, b.texture);
            glDrawArrays(GL_TRIANGLES, b.first, b.count);
        }
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
}

void Renderer::EndFrame() {
    if (!m->inFrame) return;
    Flush3D();
    FlushUI();
    // The window holds this frame now: the next one is compared with it (swapped, nothing copied).
    Impl::LastWindow& last = m->lastWindow;
    last.ui.Swap(m->uiList);
    last.drawable = m->drawable;
    last.canvas = m->canvas.size;
    last.valid = !m->uiSplit;
    if (m->lastFrameDone) {
        glClientWaitSync(m->lastFrameDone, GL_SYNC_FLUSH_COMMANDS_BIT, kFrameWaitNs);
        glDeleteSync(m->lastFrameDone);
    }
    m->lastFrameDone = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    m->inFrame = m->inUI = false;
    m_lastStats = m->stats;
}

// ---------------------------------------------------------------------------------------------- read-back
bool Renderer::ReadPixels(std::vector<uint8_t>& rgba, glm::ivec2& size) {
    size = m->drawable;
    std::vector<uint8_t> raw(size_t(size.x) * size_t(size.y) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    if (const GLenum err = glGetError(); err != GL_NO_ERROR) {
        Log().error("render: reading the frame failed (GL error 0x{:x})", err);
        return false;
    }
    const size_t row = size_t(size.x) * 4;
    rgba.resize(raw.size());
    for (int y = 0; y < size.y; ++y)  // GL's rows start at the bottom
        std::copy_n(raw.begin() + ptrdiff_t(size_t(size.y - 1 - y) * row), row,
                    rgba.begin() + ptrdiff_t(size_t(y) * row));
    return true;
}

bool Renderer::SavePng(const std::string& path) {
    std::vector<uint8_t> rgba;
    glm::ivec2 size;
    if (!ReadPixels(rgba, size)) return false;
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // a screenshot is opaque
    if (!stbi_write_png(path.c_str(), size.x, size.y, 4, rgba.data(), size.x * 4)) {
        Log().error("render: cannot write '{}'", path);
        return false;
    }
    return true;
}

}  // namespace pw
