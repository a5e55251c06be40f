#include "platform/render/FrameDiff.h"

#include <glm/common.hpp>

#include <algorithm>

namespace pw {

namespace {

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

}  // namespace

PixelRect FrameDiff::DrawRect(const MeshDraw& d, const glm::mat4& clip, glm::ivec2 size) {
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

PixelRect FrameDiff::SceneChanges(const SceneLists& lists, const SceneView& view, glm::ivec2 size,
                                  uint64_t generation) const {
    const LastScene& last = m_scene;
    if (!last.valid || last.generation != generation || !(last.view == view)) return PixelRect::Whole(size);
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
    AddChangedGroups(lists.opaque, last.lists.opaque, 1, drawRect, r);
    AddChangedGroups(lists.translucent, last.lists.translucent, 1, drawRect, r);
    AddChangedGroups(lists.lineVerts, last.lists.lineVerts, kQuadVertices, quadRect, r);
    AddChangedGroups(lists.particleVerts, last.lists.particleVerts, kQuadVertices, quadRect, r);
    return r.ClampedTo(size);
}

void FrameDiff::KeepScene(SceneLists& lists, const SceneView& view, uint64_t generation, bool valid) {
    m_scene.lists.Swap(lists);
    m_scene.view = view;
    m_scene.generation = generation;
    m_scene.valid = valid;
}

PixelRegion FrameDiff::WindowChanges(const UiList& ui, glm::ivec2 drawable, glm::vec2 canvas,
                                     const PixelRect& sceneDirty, glm::ivec2 sceneSize) const {
    const LastWindow& last = m_window;
    if (!last.valid || last.drawable != drawable || last.canvas != canvas)
        return PixelRegion::Whole(drawable);
    // The edge filter reads a pixel's neighbours and the stretch blends two target pixels: two
    // target pixels around what changed, then one window pixel for rounding.
    PixelRegion r;
    r.Add(sceneDirty.Grown(2).ClampedTo(sceneSize).Mapped(sceneSize, drawable).Grown(1));
    const UiList& was = last.ui;
    AddChanged(
        ui.Items(), was.Items(), [&](size_t i, size_t j) { return ui.SameItem(i, was, j); },
        [&](size_t i) { return ui.ItemPixels(i, drawable, canvas); },
        [&](size_t j) { return was.ItemPixels(j, drawable, canvas); }, r);
    return r.ClampedTo(drawable);
}

void FrameDiff::KeepWindow(UiList& ui, glm::ivec2 drawable, glm::vec2 canvas, bool valid) {
    m_window.ui.Swap(ui);
    m_window.drawable = drawable;
    m_window.canvas = canvas;
    m_window.valid = valid;
}

}  // namespace pw
