#include "platform/ui/UIDrawList.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace pw {

namespace {

// Back to a fresh item, keeping the strings' storage.
void Reset(UIDrawItem& item) {
    std::string text = std::move(item.text);
    std::string file = std::move(item.sprite.file);
    item = UIDrawItem{};
    text.clear();
    file.clear();
    item.text = std::move(text);
    item.sprite.file = std::move(file);
}

}  // namespace

void UIDrawList::Build() {
    m_count = 0;
    m_canvas = Canvas::Mapping();
    Canvas::Walk([this](const UIGraphicVisit& v) { v.graphic->Populate(*this, v); });
    // Drop the transparent items by swapping, so that every slot keeps its strings' storage.
    size_t kept = 0;
    for (size_t i = 0; i < m_count; ++i)
        if (m_items[i].color.a > 0) {
            if (kept != i) std::swap(m_items[kept], m_items[i]);
            ++kept;
        }
    m_count = kept;
}

UIDrawItem& UIDrawList::Add(UIDrawItem::Kind kind, const UIGraphicVisit& visit, Color color) {
    // Layout space is y up from the canvas's bottom-left; the renderer's is y down from the top-left.
    // Flip both the item's own frame and the canvas so the map keeps its orientation.
    glm::mat3 flipCanvas(1);
    flipCanvas[1][1] = -1;
    flipCanvas[2][1] = m_canvas.size.y;
    glm::mat3 flipLocal(1);
    flipLocal[1][1] = -1;
    const Rect& r = visit.layout.rect;
    UIDrawItem& item = m_count < m_items.size() ? m_items[m_count] : m_items.emplace_back();
    ++m_count;
    Reset(item);
    item.kind = kind;
    item.pos = {r.x, -(r.y + r.height)};
    item.size = r.size();
    item.transform = flipCanvas * visit.layout.toCanvas * flipLocal;
    item.color = color.vec();
    return item;
}

void UIDrawItem::ScreenCorners(const UiCanvas& canvas, glm::vec2 out[4]) const {
    const glm::vec2 local[4] = {pos, {pos.x + size.x, pos.y}, pos + size, {pos.x, pos.y + size.y}};
    for (int i = 0; i < 4; ++i) out[i] = canvas.ToWindow(glm::vec2(transform * glm::vec3(local[i], 1)));
}

}  // namespace pw
