/*
 * Turns a label into one draw item; an empty label adds none.
 */
#include "platform/ui/Text.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/UIDrawList.h"

namespace pw {

void Text::Populate(UIDrawList& list, const UIGraphicVisit& visit) const {
    if (m_text.empty()) return;
    UIDrawItem& t = list.Add(UIDrawItem::Kind::Text, visit, DrawColor(visit.alpha));
    t.text = m_text;
    t.fontSize = m_fontSize;
    t.alignment = m_alignment;
    t.wrap = m_wrap;
    // The shadow's alpha is scaled by the label's final alpha, so both fade together.
    t.shadowColor =
        Color{m_shadowColor.r, m_shadowColor.g, m_shadowColor.b, m_shadowColor.a * t.color.a}.vec();
    t.shadowOffset = m_shadowOffset;
    t.layoutCache = &m_layout;
}

}  // namespace pw
