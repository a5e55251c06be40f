#pragma once
// 2-D layout of a UI object inside its parent's rectangle, with the same fields and rules as the
// editor the screens were designed in. Units are canvas units (see Canvas); y points up and anchors
// run from (0, 0) at the parent's bottom-left to (1, 1) at its top-right.
//
//   rect size   = parent size * (anchorMax - anchorMin) + sizeDelta
//   pivot point = parent point at lerp(anchorMin, anchorMax, pivot) + anchoredPosition
//   offsetMin   = the rect's bottom-left minus the anchorMin point (offsetMax likewise, top-right)
//
// The object's Transform keeps the hierarchy; its local scale and its rotation about z apply around
// the pivot (so a scale tween on a button grows it in place). The Transform's position is not used.
// An ancestor without a RectTransform passes its parent's rectangle through unchanged.
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace pw {

/// Where a laid-out UI object is: its rectangle in its own space (origin at the pivot) and the
/// affine map from that space to canvas units (origin at the canvas's bottom-left, y up).
struct UILayout {
    Rect rect;
    glm::mat3 toCanvas{1};
};

class RectTransform final : public ComponentOf<RectTransform> {
public:
    glm::vec2 anchorMin() const { return m_anchorMin; }
    glm::vec2 anchorMax() const { return m_anchorMax; }
    glm::vec2 pivot() const { return m_pivot; }
    glm::vec2 anchoredPosition() const { return m_anchoredPosition; }
    glm::vec2 sizeDelta() const { return m_sizeDelta; }
    void SetAnchorMin(glm::vec2 v) { m_anchorMin = v; }
    void SetAnchorMax(glm::vec2 v) { m_anchorMax = v; }
    void SetAnchors(glm::vec2 min, glm::vec2 max) { m_anchorMin = min, m_anchorMax = max; }
    void SetPivot(glm::vec2 v) { m_pivot = v; }
    void SetAnchoredPosition(glm::vec2 v) { m_anchoredPosition = v; }
    void SetSizeDelta(glm::vec2 v) { m_sizeDelta = v; }

    /// Bottom-left corner relative to the anchorMin point.
    glm::vec2 offsetMin() const { return m_anchoredPosition - m_sizeDelta * m_pivot; }
    /// Top-right corner relative to the anchorMax point.
    glm::vec2 offsetMax() const { return m_anchoredPosition + m_sizeDelta * (glm::vec2(1) - m_pivot); }
    /// Moves the bottom-left corner, keeping the top-right one.
    void SetOffsetMin(glm::vec2 v);
    /// Moves the top-right corner, keeping the bottom-left one.
    void SetOffsetMax(glm::vec2 v);
    /// Resizes along the current anchors (sizeDelta changes so the rect gets `size`), as now laid out.
    void SetSizeWithCurrentAnchors(glm::vec2 size);

    /// Layout inside a parent laid out as `parent` (the walk of a canvas calls this top-down).
    UILayout LayoutIn(const UILayout& parent) const;
    /// Layout through the whole parent chain up to the canvas (or the topmost object).
    UILayout ComputeLayout() const;
    /// The rect in its own space (origin at the pivot), as laid out now.
    Rect rect() const { return ComputeLayout().rect; }
    /// Bounds of the laid-out rect in canvas units (bottom-left origin, y up), scale and rotation
    /// included.
    Rect CanvasRect() const;
    /// Bounds of the laid-out rect in screen pixels (top-left origin, y down), as pointer events
    /// report positions.
    Rect ScreenRect() const;

    /// Layout of any object of a canvas tree: its RectTransform's, or its parent's passed through.
    static UILayout LayoutOf(const GameObject& go);
    /// The layout of a canvas root: the whole canvas, pivot from `root` (centre when null).
    static UILayout RootLayout(const RectTransform* root);

private:
    glm::vec2 m_anchorMin{0.5f, 0.5f};
    glm::vec2 m_anchorMax{0.5f, 0.5f};
    glm::vec2 m_pivot{0.5f, 0.5f};
    glm::vec2 m_anchoredPosition{0, 0};
    glm::vec2 m_sizeDelta{100, 100};
};

/// Bounds of `local` mapped through `m` (an affine 2-D map).
Rect TransformBounds(const glm::mat3& m, const Rect& local);

}  // namespace pw
