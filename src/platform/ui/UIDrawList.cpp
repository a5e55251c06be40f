#include "platform/ui/UIDrawList.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace pw {

void UIDrawList::Build() {
    m_items.clear();
    m_canvas = Canvas::Mapping();
    Canvas::Walk([this](const UIGraphicVisit& v) { v.graphic->Populate(*this, v); });
    std::erase_if(m_items, [](const UIDrawItem& i) { return i.color.a <= 0; });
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
    UIDrawItem& item = m_items.emplace_back();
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
