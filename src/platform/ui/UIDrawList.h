#pragma once
// What the UI looks like this frame, as the renderer's UI pass draws it: quads and text labels in
// painter's order (bottom first), in canvas units with the renderer's conventions (origin top-left,
// y down; see render/UiCanvas.h). Built headless too, so screens can be checked without a window.
#include <span>
#include <string>
#include <vector>

#include <glm/mat3x3.hpp>

#include "platform/render/Font.h"
#include "platform/render/UiCanvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace pw {

struct UIGraphicVisit;

struct UIDrawItem {
    enum class Kind { Quad, Text };
    Kind kind = Kind::Quad;
    glm::vec2 pos{0};  ///< top-left corner of the rect in the item's own frame
    glm::vec2 size{0};
    glm::mat3 transform{1};  ///< own frame -> canvas (translation, rotation, scale)
    glm::vec4 color{1};      ///< final colour, canvas-group alpha included
    // Quad
    Sprite sprite;        ///< file or shape (its colour is already in `color`)
    bool filled = false;  ///< a Filled image
    Image::FillMethod fillMethod = Image::FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    // Text
    std::string text;
    float fontSize = 48;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = false;
    glm::vec4 shadowColor{0};
    glm::vec2 shadowOffset{0, 4};
    Font::CachedLayout* layoutCache = nullptr;  ///< the label's own layout, kept across frames

    /// Rect corners in screen pixels (top-left origin) for the mapping `canvas`: top-left, top-right,
    /// bottom-right, bottom-left.
    void ScreenCorners(const UiCanvas& canvas, glm::vec2 out[4]) const;
};

/// Kept across frames, a list rebuilds without heap allocations once it has held as many items
/// (and as long texts and sprite names) as the busiest frame so far: items and their strings are
/// reused, not freed.
class UIDrawList {
public:
    /// Rebuilds the list from every active canvas (Canvas::Walk). Fully transparent items are left
    /// out.
    void Build();
    /// Starts an item laid out as `visit` (used by the graphics' Populate).
    UIDrawItem& Add(UIDrawItem::Kind kind, const UIGraphicVisit& visit, Color color);

    const UiCanvas& canvas() const { return m_canvas; }
    /// This build's items; valid until the next Build or Clear.
    std::span<const UIDrawItem> items() const { return {m_items.data(), m_count}; }
    void Clear() { m_count = 0; }

private:
    UiCanvas m_canvas;
    std::vector<UIDrawItem> m_items;  // [0, m_count) in use; the rest is spare storage
    size_t m_count = 0;
};

}  // namespace pw
