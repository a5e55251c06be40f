#include "platform/render/FrameLists.h"

#include "platform/render/Renderer.h"

namespace pw {

namespace {

constexpr glm::vec2 kWholeQuad[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

glm::vec2 Apply(const glm::mat3& t, glm::vec2 p) { return glm::vec2(t * glm::vec3(p, 1)); }

}  // namespace

void UiList::Emit(unsigned texture, bool effects, const glm::vec2 corners[4], const glm::vec2 uv[4],
                  const glm::vec2 local[4], const glm::vec4& color, glm::vec2 rectSize,
                  const glm::vec4& params) {
    if (batches.empty() || batches.back().texture != texture || batches.back().effects != effects)
        batches.push_back({texture, effects, int(verts.size()), 0});
    for (int i : {0, 1, 2, 0, 2, 3}) verts.push_back({corners[i], uv[i], color, local[i], rectSize, params});
    batches.back().count += int(kQuadVertices);
    quadKeys.push_back(uint64_t(texture) << 1 | (effects ? 1 : 0));
}

PixelRect UiList::QuadPixels(size_t quad, glm::ivec2 drawable, glm::vec2 canvas) const {
    const UiVertex* v = &verts[quad * kQuadVertices];
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (size_t i = 0; i < kQuadVertices; ++i) {
        lo = glm::min(lo, v[i].pos);
        hi = glm::max(hi, v[i].pos);
    }
    // Canvas y runs down, the window's up.
    const glm::vec2 toPixels = glm::vec2(drawable) / canvas;
    const float h = float(drawable.y);
    return PixelRect::Around({lo.x * toPixels.x, h - hi.y * toPixels.y},
                             {hi.x * toPixels.x, h - lo.y * toPixels.y})
        .Grown(1);
}

void UiList::AddQuad(const UiQuad& q, unsigned texture) {
    const float radius = std::clamp(q.cornerRadius, 0.0f, std::min(q.size.x, q.size.y) * 0.5f);
    const bool filled = q.fill != FillMethod::None && q.fillAmount < 1;
    const glm::vec4 params{radius, float(int(q.fill)), std::clamp(q.fillAmount, 0.0f, 1.0f),
                           float((q.fillOrigin & 3) + (q.fillClockwise ? 0 : 4))};
    // The part of the quad between fractions `a` and `b` (0..1 across it, y down).
    auto piece = [&](glm::vec2 a, glm::vec2 b, bool effects) {
        if (b.x <= a.x || b.y <= a.y) return;  // a pill has no middle band
        const glm::vec2 local[4] = {a, {b.x, a.y}, b, {a.x, b.y}};
        glm::vec2 corners[4], uv[4];
        for (int i = 0; i < 4; ++i) {
            corners[i] = Apply(q.transform, q.pos + local[i] * q.size);
            uv[i] = glm::mix(glm::vec2(q.uvRect.x, q.uvRect.y), glm::vec2(q.uvRect.z, q.uvRect.w), local[i]);
        }
        Emit(texture, effects, corners, uv, local, q.color, q.size, params);
    };
    if (filled || radius <= 0) {
        piece({0, 0}, {1, 1}, filled);
        return;
    }
    // The pieces share the whole quad's local coordinates, so the corners' curve is the one the
    // whole quad would have had.
    const glm::vec2 r = glm::vec2(radius) / q.size;
    piece({0, r.y}, {1, 1 - r.y}, false);
    piece({r.x, 0}, {1 - r.x, r.y}, false);
    piece({r.x, 1 - r.y}, {1 - r.x, 1}, false);
    for (const glm::vec2& c : kWholeQuad) piece(c * (1.0f - r), c * (1.0f - r) + r, true);
}

void UiList::AddGlyphs(const Font::Layout& layout, glm::vec2 origin, float ppu, const glm::mat3& transform,
                       const glm::vec4& color, unsigned atlas) {
    const glm::vec4 noEffects{0, 0, 1, 0};
    for (const Font::PlacedGlyph& g : layout.glyphs) {
        const glm::vec2 p0 = origin + g.pos / ppu, p1 = p0 + g.size / ppu;
        const glm::vec2 corners[4] = {Apply(transform, p0), Apply(transform, {p1.x, p0.y}),
                                      Apply(transform, p1), Apply(transform, {p0.x, p1.y})};
        const glm::vec2 uv[4] = {g.uv0, {g.uv1.x, g.uv0.y}, g.uv1, {g.uv0.x, g.uv1.y}};
        Emit(atlas, false, corners, uv, kWholeQuad, color, g.size / ppu, noEffects);
    }
}

}  // namespace pw
