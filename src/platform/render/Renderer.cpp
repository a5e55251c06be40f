// Renderer: a frame recorded here, drawn by its parts. Index:
//   RenderPrograms.cpp  the GLSL programs
//   SceneTarget.cpp     the off-screen 3-D target
//   FrameLists.cpp      what a frame records (3-D draws, UI quads in batches), no GL
//   FrameDiff.cpp       what changed since the last frame (scene, window), no GL
//   ScenePasses.cpp     Flush3D as its passes, and the 3-D view composed into the window
//   UiAtlas.cpp         the UI's one image of glyphs, masks, corners and white, no GL
//   UiBatcher.cpp       the UI list sent to the GL
// and in this file:
//   1. creation
//   2. recording the 3-D pass
//   3. settings
//   4. recording the UI, ending the frame
//   5. read-back
#include "platform/render/Renderer.h"
#include "platform/render/Gl.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/core/Log.h"
#include "platform/render/RenderGl.h"
#include "platform/render/RendererImpl.h"

namespace pw {

// ---- 1. creation ---------------------------------------------------------------------------------

// A frame the GL has not finished after this long is not waited for any more (a hung driver must
// not hang the game).
// WebGL never waits on a fence (its longest wait is 0): there the call only flushes.
constexpr GLuint64 kFrameWaitNs = gl::kWebGl ? 0 : 1'000'000'000;

Renderer::Impl::~Impl() {
    if (lastFrameDone) glDeleteSync(lastFrameDone);
    glDeleteVertexArrays(1, &unlitVao);
    glDeleteBuffers(1, &unlitVbo);
    glDeleteVertexArrays(1, &emptyVao);
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : m(std::move(impl)) {}
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::Create(const std::string& fontPath, ProgramCache* programs) {
    return Create(Font::Load(fontPath), programs);
}

std::unique_ptr<Renderer> Renderer::Create(std::unique_ptr<Font> font, ProgramCache* programs) {
    if (gl::Version() < 33) {
        Log().error("render: needs OpenGL 3.3, the context offers {}.{}", gl::Version() / 10,
                    gl::Version() % 10);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    if (!impl->programs.Build(programs)) return nullptr;
    glGenVertexArrays(1, &impl->emptyVao);  // the core profile draws nothing without a bound VAO

    glGenVertexArrays(1, &impl->unlitVao);
    glGenBuffers(1, &impl->unlitVbo);
    glBindVertexArray(impl->unlitVao);
    glBindBuffer(GL_ARRAY_BUFFER, impl->unlitVbo);
    Attribute<UnlitVertex>(0, 3, offsetof(UnlitVertex, pos));
    Attribute<UnlitVertex>(1, 4, offsetof(UnlitVertex, color));
    Attribute<UnlitVertex>(2, 2, offsetof(UnlitVertex, uv));
    glBindVertexArray(0);

    const uint8_t whitePixel[4] = {255, 255, 255, 255};
    impl->white = Texture::Create({1, 1}, Texture::Format::Rgba8, whitePixel);
    impl->font = std::move(font);
    if (!impl->font) impl->ownAtlas = std::make_unique<UiAtlas>();
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

size_t Renderer::CachedMeshCount() const { return m->meshes.Size(); }

// ---- 2. recording the 3-D pass -------------------------------------------------------------------
void Renderer::BeginFrame(glm::ivec2 drawableSize, const SceneView& view) {
    if (m->inFrame) EndFrame();  // a frame left open is finished rather than mixed into this one
    m->drawable = glm::max(drawableSize, glm::ivec2(1));
    m->view = view;
    m->cameraWorld = glm::inverse(view.view);
    m->inFrame = m->pending3D = true;
    m->inUI = false;
    m->stats = {};
    m->stats.sceneSize = SceneSizeFor(m->drawable);
    m->scene.Clear();
    m->uiList.Clear();
    m->composed = m->uiSplit = false;
}

void Renderer::DrawMesh(const MeshShape& shape, const glm::mat4& model, const glm::vec4& color) {
    const MeshCache::GpuMesh& mesh = m->meshes.Get(shape);
    const float depth = (m->view.view * model[3]).z;
    (color.a < 0.999f ? m->scene.translucent : m->scene.opaque).push_back({&mesh, model, color, depth});
}

void Renderer::DrawLines(std::span<const glm::vec3> points, const glm::vec4& color, float width) {
    const glm::vec3 eye = m->cameraWorld[3];
    for (size_t i = 0; i + 1 < points.size(); i += 2) {
        const glm::vec3 &a = points[i], &b = points[i + 1];
        glm::vec3 side = glm::cross(b - a, eye - (a + b) * 0.5f);
        const float len = glm::length(side);
        if (len < 1e-9f) continue;
        side *= width * 0.5f / len;
        const glm::vec3 c[4] = {a - side, a + side, b + side, b - side};
        SceneLists::PushQuad(m->scene.lineVerts, c, color, false);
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
        SceneLists::PushQuad(m->scene.particleVerts, q, p.color, p.round);
    }
    m->stats.particles += int(particles.size());
}

// ---- 3. settings ---------------------------------------------------------------------------------
void Renderer::SetSceneScale(float scale) {
    m->sceneScale = std::clamp(std::isfinite(scale) ? scale : 1.0f, kMinSceneScale, kMaxSceneScale);
}

float Renderer::SceneScale() const { return m->sceneScale; }

void Renderer::SetSceneAntiAliasing(SceneAntiAliasing aa) { m->aa = aa; }

void Renderer::SetSceneReuse(bool on) {
    m->reuseScene = on;
    m->diff.ForgetScene();
}

void Renderer::SetWindowKeepsFrame(bool on) {
    m->windowKeepsFrame = on;
    m->diff.ForgetWindow();
}

void Renderer::ForgetWindow() { m->diff.ForgetWindow(); }

SceneAntiAliasing Renderer::GetSceneAntiAliasing() const { return m->aa; }

glm::ivec2 Renderer::SceneSizeFor(glm::ivec2 drawableSize) const {
    const glm::ivec2 d = glm::max(drawableSize, glm::ivec2(1));
    if (m->sceneScale >= kMaxSceneScale) return d;
    const glm::ivec2 snapped = glm::ivec2(glm::round(glm::vec2(d) * m->sceneScale / 8.0f)) * 8;
    return glm::clamp(snapped, glm::ivec2(8), d);
}

// ---- 4. recording the UI, ending the frame -------------------------------------------------------
UiCanvas Renderer::BeginUI(glm::vec2 reference) {
    Flush3D();
    m->inUI = true;
    m->canvas = UiCanvas::Fit(glm::vec2(m->drawable), reference);
    m->pixelsPerUnit = m->canvas.scale;
    m->uiList.Clear();
    return m->canvas;
}

bool Renderer::Impl::Place(AtlasPlace& place, glm::ivec2 size, const uint8_t* coverage) {
    UiAtlas& atlas = Atlas();
    if (place.clears == atlas.Clears()) return place.placed;
    place.clears = atlas.Clears();
    glm::ivec2 at{0};
    place.placed = atlas.Add(size, coverage, size.x, at);
    place.uv0 = UiAtlas::Uv(glm::vec2(at));
    place.uv1 = UiAtlas::Uv(glm::vec2(at + size));
    if (!place.placed && !atlasWarned) Log().warn("render: the UI's atlas is full: some images draw plain");
    atlasWarned = atlasWarned || !place.placed;
    return place.placed;
}

const Renderer::Impl::AtlasPlace& Renderer::Impl::CornerDisc(int radius) {
    AtlasPlace& place = cornerDiscs[radius];
    if (place.clears == Atlas().Clears()) return place;
    // Texels [0, radius) of each side are the corner, outer corner first; one more row and column of
    // full coverage on the inner sides keeps bilinear sampling at the seam with the cross whole.
    const int n = radius + 1;
    discScratch.assign(size_t(n) * size_t(n), 0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // The rounded rectangle's distance at the texel's centre in pixels, over its rate of change
            // across a pixel, as a fragment program's derivatives would give it.
            const glm::vec2 q = glm::vec2(float(radius)) - (glm::vec2(x, y) + 0.5f);
            const glm::vec2 out = glm::max(q, glm::vec2(0));
            const float len = glm::length(out);
            const float dist = len + std::min(std::max(q.x, q.y), 0.0f) - float(radius);
            const float rate = out.x > 0 && out.y > 0 ? (out.x + out.y) / len : 1.0f;
            const float a = std::clamp(0.5f - dist / rate, 0.0f, 1.0f);
            discScratch[size_t(y) * size_t(n) + size_t(x)] = uint8_t(std::lround(a * 255));
        }
    Place(place, {n, n}, discScratch.data());
    place.uv1 = place.uv0 + UiAtlas::Uv(glm::vec2(float(radius)));
    return place;
}

UiSampling Renderer::Impl::SamplingFor(const UiQuad& q, float radius) {
    UiSampling how;
    if (q.texture) {  // an image of its own: its alpha gives its shape
        how.texture = q.texture->Id();
        how.uvRect = q.uvRect;
        return how;
    }
    how.texture = 0;  // the atlas, named once it is on the GL
    const uint8_t whiteTexels[16] = {255, 255, 255, 255, 255, 255, 255, 255,
                                     255, 255, 255, 255, 255, 255, 255, 255};
    if (!Place(whiteBlock, {4, 4}, whiteTexels)) {
        how.texture = white->Id();
        return how;
    }
    // The middle of the block: bilinear sampling there reads white alone.
    const glm::vec2 w = (whiteBlock.uv0 + whiteBlock.uv1) * 0.5f;
    how.uvRect = {w, w};
    if (q.image > 0 && size_t(q.image) <= images.size()) {
        UiImage& img = images[size_t(q.image) - 1];
        if (Place(img.place, img.size, img.coverage.data())) {
            const glm::vec2 lo = glm::mix(img.place.uv0, img.place.uv1, glm::vec2(q.uvRect.x, q.uvRect.y));
            const glm::vec2 hi = glm::mix(img.place.uv0, img.place.uv1, glm::vec2(q.uvRect.z, q.uvRect.w));
            how.uvRect = {lo, hi};
        }
        return how;
    }
    if (radius > 0) {
        // Exact to the pixel up to 32 pixels; above, sixteen sizes an octave (a disc stretched by at
        // most 1/16 keeps its edge a pixel wide), so no run of sizes fills the atlas with discs.
        int px = std::max(1, int(std::ceil(radius * pixelsPerUnit - 1e-3f)));
        for (int step = 2; px > 16 * step; step *= 2) px = (px + step - 1) / step * step;
        const AtlasPlace& disc = CornerDisc(px);
        how.rounded = disc.placed;
        how.corner0 = disc.uv0;
        how.corner1 = disc.uv1;
    }
    return how;
}

int Renderer::AddUiImage(glm::ivec2 size, std::vector<uint8_t> coverage) {
    if (size.x <= 0 || size.y <= 0 || coverage.size() != size_t(size.x) * size_t(size.y)) {
        Log().error("render: a UI image of {}x{} with {} bytes is not drawn", size.x, size.y,
                    coverage.size());
        return 0;
    }
    m->images.push_back({size, std::move(coverage), {}});
    return int(m->images.size());
}

void Renderer::SyncAtlas() {
    Impl& s = *m;
    const UiAtlas& atlas = s.Atlas();
    if (s.atlasTexture && s.uploadedAtlasVersion == atlas.Version()) return;
    // Added images leave the others in place, but after a clear the quads already recorded would
    // sample the new image: they are drawn first, and the UI goes in pieces this frame.
    if (s.atlasTexture && s.uploadedAtlasClears != atlas.Clears()) {
        s.uiSplit = true;
        FlushUI();
        s.uiList.Clear();
    }
    if (!s.atlasTexture)
        s.atlasTexture = Texture::Create(glm::ivec2(UiAtlas::kSize), Texture::Format::Alpha8, atlas.Pixels());
    else
        s.atlasTexture->Update(atlas.Pixels());
    s.uploadedAtlasVersion = atlas.Version();
    s.uploadedAtlasClears = atlas.Clears();
}

void Renderer::DrawQuad(const UiQuad& q) {
    if (!m->inUI) {
        Log().warn("render: DrawQuad outside the UI pass (call BeginUI first)");
        return;
    }
    if (q.color.a <= 0 || q.size.x <= 0 || q.size.y <= 0) return;
    if (q.fill != FillMethod::None && q.fillAmount <= 0) return;
    const float radius = std::clamp(q.cornerRadius, 0.0f, std::min(q.size.x, q.size.y) * 0.5f);
    UiSampling how = m->SamplingFor(q, radius);
    if (how.texture == 0) {
        SyncAtlas();
        how.texture = m->atlasTexture->Id();
    }
    m->uiList.AddQuad(q, how, radius);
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
    SyncAtlas();
    auto emit = [&](glm::vec2 offset, const glm::vec4& color) {
        m->uiList.AddGlyphs(layout, origin + offset, ppu, transform, color, m->atlasTexture->Id());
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
    s.ComposeWindow();
    s.stats.uiBatches += int(s.uiList.batches.size());
    if (s.uiList.verts.empty() || s.windowDirty.Empty()) return;
    const int calls = s.uiBatcher.Draw(s.uiList, s.programs.ui, s.windowDirty, s.drawable, s.canvas.size);
    s.stats.uiDrawCalls += calls;
    s.stats.drawCalls += calls;
}

void Renderer::EndFrame() {
    if (!m->inFrame) return;
    Flush3D();
    FlushUI();
    // The window holds this frame now: the next one is compared with it (swapped, nothing copied).
    m->diff.KeepWindow(m->uiList, m->drawable, m->canvas.size, !m->uiSplit);
    // A frame that drew nothing gave the GL nothing to finish: the fence of the last one that drew
    // stands (and nothing, not even a fence, goes to the driver at rest).
    if (m->stats.drawCalls > 0 || !m->stats.sceneReused) {
        if (m->lastFrameDone) {
            glClientWaitSync(m->lastFrameDone, GL_SYNC_FLUSH_COMMANDS_BIT, kFrameWaitNs);
            glDeleteSync(m->lastFrameDone);
        }
        m->lastFrameDone = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    }
    m->inFrame = m->inUI = false;
    m_lastStats = m->stats;
}

// ---- 5. read-back --------------------------------------------------------------------------------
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
