/*
 * Computes UI layouts by recursing from an object to its topmost ancestor, which takes the whole
 * canvas, then applying each RectTransform on the way back down. No layout is stored here, so each
 * query works from the current fields.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace pw {
namespace {

glm::mat3 Translate(glm::vec2 t) {
    glm::mat3 m(1);
    m[2] = glm::vec3(t, 1);
    return m;
}

// Pose of the Transform that the UI honours: scale on x and y, rotation about z.
glm::mat3 ScaleRotate(const Transform& t) {
    const Vector3& s = t.localScale();
    // The angle comes from where the x axis lands: a quarter turn about z gives (0, 1), hence 90
    // degrees.
    const Vector3 ax = t.localRotation() * Vector3(1, 0, 0);
    const float a = std::atan2(ax.y, ax.x);
    const float c = std::cos(a), sn = std::sin(a);
    glm::mat3 m(1);
    m[0] = glm::vec3(c * s.x, sn * s.x, 0);
    m[1] = glm::vec3(-sn * s.y, c * s.y, 0);
    return m;
}

}  // namespace

void RectTransform::SetOffsetMin(glm::vec2 v) {
    // With size 100, pivot 0.5 and position 0, moving the minimum from -50 to -30 gives size 80
    // and position 10; the maximum stays at 50.
    const glm::vec2 d = v - offsetMin();
    m_sizeDelta -= d;
    m_anchoredPosition += d * (glm::vec2(1) - m_pivot);
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
    const glm::vec2 d = v - offsetMax();
    m_sizeDelta += d;
    m_anchoredPosition += d * m_pivot;
}

// Adding the difference cancels the anchors' share: 380 wide with sizeDelta -20, asked for 300,
// gives -100.
void RectTransform::SetSizeWithCurrentAnchors(glm::vec2 size) { m_sizeDelta += size - rect().size(); }

UILayout RectTransform::LayoutIn(const UILayout& parent) const {
    const Rect& pr = parent.rect;
    const glm::vec2 size = pr.size() * (m_anchorMax - m_anchorMin) + m_sizeDelta;
    const glm::vec2 anchorRef = pr.min() + pr.size() * (m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot);
    const glm::vec2 pivotAt = anchorRef + m_anchoredPosition;
    UILayout out;
    out.rect = Rect{-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
    // Applied right to left: scale and rotation act about the pivot, the local origin, before the
    // move into the parent.
    out.toCanvas = parent.toCanvas * Translate(pivotAt) * ScaleRotate(transform());
    return out;
}

UILayout RectTransform::RootLayout(const RectTransform* root) {
    const glm::vec2 size = Canvas::Mapping().size;
    const glm::vec2 pivot = root ? root->m_pivot : glm::vec2(0.5f);
    UILayout out;
    out.rect = Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    // Cancels the rect's negative minimum, so the root spans 0 to the canvas size for any pivot.
    out.toCanvas = Translate(pivot * size);
    return out;
}

UILayout RectTransform::LayoutOf(const GameObject& go) {
    const Transform* parent = go.transform().parent();
    const RectTransform* rt = go.GetComponent<RectTransform>();
    if (!parent) return RootLayout(rt);
    const UILayout p = LayoutOf(parent->gameObject());
    return rt ? rt->LayoutIn(p) : p;
}

UILayout RectTransform::ComputeLayout() const { return LayoutOf(gameObject()); }

Rect TransformBounds(const glm::mat3& m, const Rect& r) {
    // Rotation can make any corner the extreme one, so all four are mapped.
    const glm::vec2 corners[4] = {r.min(), {r.x + r.width, r.y}, r.max(), {r.x, r.y + r.height}};
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (const glm::vec2& c : corners) {
        const glm::vec2 p = glm::vec2(m * glm::vec3(c, 1));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::MinMax(lo, hi);
}

Rect RectTransform::CanvasRect() const {
    const UILayout l = ComputeLayout();
    return TransformBounds(l.toCanvas, l.rect);
}

Rect RectTransform::ScreenRect() const {
    const Rect c = CanvasRect();
    const UiCanvas map = Canvas::Mapping();
    // The top edge becomes y: canvas height 1000, y 100, height 50 and scale 2 give 1700.
    return Rect{c.x * map.scale, (map.size.y - c.y - c.height) * map.scale, c.width * map.scale,
                c.height * map.scale};
}

}  // namespace pw
