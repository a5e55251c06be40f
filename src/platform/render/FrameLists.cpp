#include "platform/render/FrameLists.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Renderer.h"

namespace pw {

namespace {

constexpr glm::vec2 kWholeQuad[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
constexpr float kTau = 6.28318530718f;

glm::vec2 Apply(const glm::mat3& t, glm::vec2 p) { return glm::vec2(t * glm::vec3(p, 1)); }

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// A convex polygon in the quad's local coordinates (0..1 across it, y down); a rectangle cut by at
// most two lines has at most six corners.
struct Polygon {
    glm::vec2 p[8];
    int n = 0;
};

// The part of `in` where f >= 0, f linear in local coordinates (Sutherland-Hodgman, one edge).
template <typename F>
Polygon ClipBy(const Polygon& in, F f) {
    Polygon out;
    for (int i = 0; i < in.n; ++i) {
        const glm::vec2 a = in.p[i], b = in.p[(i + 1) % in.n];
        const float fa = f(a), fb = f(b);
        if (fa >= 0) out.p[out.n++] = a;
        if ((fa >= 0) != (fb >= 0) && out.n < 8) out.p[out.n++] = glm::mix(a, b, fa / (fa - fb));
    }
    return out;
}

}  // namespace

void UiList::BeginItem(unsigned texture) {
    if (batches.empty() || batches.back().texture != texture)
        batches.push_back({texture, int(verts.size()), 0});
    items.push_back({texture, int(verts.size()), 0});
}

void UiList::EndItem() {
    const int added = int(verts.size()) - items.back().first;
    items.back().count = added;
    batches.back().count += added;
    if (added == 0) items.pop_back();  // a fill that leaves nothing of it
}

PixelRect UiList::ItemPixels(size_t item, glm::ivec2 drawable, glm::vec2 canvas) const {
    const Item& it = items[item];
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (int i = it.first; i < it.first + it.count; ++i) {
        lo = glm::min(lo, verts[size_t(i)].pos);
        hi = glm::max(hi, verts[size_t(i)].pos);
    }
    // Canvas y runs down, the window's up.
    const glm::vec2 toPixels = glm::vec2(drawable) / canvas;
    const float h = float(drawable.y);
    return PixelRect::Around({lo.x * toPixels.x, h - hi.y * toPixels.y},
                             {hi.x * toPixels.x, h - lo.y * toPixels.y})
        .Grown(1);
}

void UiList::AddQuad(const UiQuad& q, const UiSampling& how, float radius) {
    const float amount = std::clamp(q.fillAmount, 0.0f, 1.0f);
    const bool filled = q.fill != FillMethod::None && amount < 1;
    const int origin = q.fillOrigin & 3;
    // The fill as convex regions of the quad (a radial one in sweeps of at most a quarter turn), each
    // cut from every piece: the pixels kept are those the fill's own test keeps at their centres.
    auto cutByFill = [&](const Polygon& piece, auto&& emit) {
        if (!filled) return emit(piece);
        if (q.fill == FillMethod::Horizontal) {
            return emit(
                ClipBy(piece, [&](glm::vec2 l) { return origin == 0 ? amount - l.x : l.x - (1 - amount); }));
        }
        if (q.fill == FillMethod::Vertical) {  // 0 from the bottom (y down here)
            return emit(
                ClipBy(piece, [&](glm::vec2 l) { return origin == 0 ? l.y - (1 - amount) : amount - l.y; }));
        }
        // Radial: angles from the origin's direction (y up, about the centre), clockwise by default.
        const glm::vec2 start = origin == 0   ? glm::vec2(0, -1)
                                : origin == 1 ? glm::vec2(1, 0)
                                : origin == 2 ? glm::vec2(0, 1)
                                              : glm::vec2(-1, 0);
        const float sign = q.fillClockwise ? -1.0f : 1.0f;
        auto dir = [&](float a) {
            const float c = std::cos(sign * a), s = std::sin(sign * a);
            return glm::vec2(c * start.x - s * start.y, s * start.x + c * start.y);
        };
        auto centred = [](glm::vec2 l) { return glm::vec2(l.x - 0.5f, 0.5f - l.y); };
        const float sweep = amount * kTau;
        for (int quarter = 0; quarter < 4 && float(quarter) * kTau / 4 < sweep; ++quarter) {
            const float a0 = float(quarter) * kTau / 4;
            const glm::vec2 u0 = dir(a0), u1 = dir(std::min(a0 + kTau / 4, sweep));
            const Polygon first = ClipBy(piece, [&](glm::vec2 l) { return sign * Cross(u0, centred(l)); });
            emit(ClipBy(first, [&](glm::vec2 l) { return sign * Cross(centred(l), u1); }));
        }
    };
    // The part of the quad between fractions `a` and `b`; `corner` >= 0 samples that corner's quarter
    // disc (0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left).
    const glm::vec2 r = glm::vec2(radius) / q.size;
    auto piece = [&](glm::vec2 a, glm::vec2 b, int corner) {
        if (b.x <= a.x || b.y <= a.y) return;  // a pill has no middle band
        const Polygon rect{{a, {b.x, a.y}, b, {a.x, b.y}}, 4};
        cutByFill(rect, [&](const Polygon& poly) {
            if (poly.n < 3) return;
            auto vertex = [&](glm::vec2 l) {
                glm::vec2 uv =
                    glm::mix(glm::vec2(how.uvRect.x, how.uvRect.y), glm::vec2(how.uvRect.z, how.uvRect.w), l);
                if (corner >= 0) {
                    // 0 at the quad's outer edge, 1 where the corner meets the cross.
                    const glm::vec2 c = kWholeQuad[corner];
                    const glm::vec2 t{c.x == 0 ? l.x / r.x : (1 - l.x) / r.x,
                                      c.y == 0 ? l.y / r.y : (1 - l.y) / r.y};
                    uv = glm::mix(how.corner0, how.corner1, t);
                }
                verts.push_back({Apply(q.transform, q.pos + l * q.size), uv, q.color});
            };
            for (int i = 1; i + 1 < poly.n; ++i) {
                vertex(poly.p[0]);
                vertex(poly.p[i]);
                vertex(poly.p[i + 1]);
            }
        });
    };
    BeginItem(how.texture);
    if (!how.rounded || radius <= 0) {
        piece({0, 0}, {1, 1}, -1);
    } else {
        piece({0, r.y}, {1, 1 - r.y}, -1);
        piece({r.x, 0}, {1 - r.x, r.y}, -1);
        piece({r.x, 1 - r.y}, {1 - r.x, 1}, -1);
        for (int c = 0; c < 4; ++c) piece(kWholeQuad[c] * (1.0f - r), kWholeQuad[c] * (1.0f - r) + r, c);
    }
    EndItem();
}

void UiList::AddGlyphs(const Font::Layout& layout, glm::vec2 origin, float ppu, const glm::mat3& transform,
                       const glm::vec4& color, unsigned atlas) {
    for (const Font::PlacedGlyph& g : layout.glyphs) {
        const glm::vec2 p0 = origin + g.pos / ppu, p1 = p0 + g.size / ppu;
        const glm::vec2 corners[4] = {Apply(transform, p0), Apply(transform, {p1.x, p0.y}),
                                      Apply(transform, p1), Apply(transform, {p0.x, p1.y})};
        const glm::vec2 uv[4] = {g.uv0, {g.uv1.x, g.uv0.y}, g.uv1, {g.uv0.x, g.uv1.y}};
        BeginItem(atlas);
        for (int i : {0, 1, 2, 0, 2, 3}) verts.push_back({corners[i], uv[i], color});
        EndItem();
    }
}

}  // namespace pw
