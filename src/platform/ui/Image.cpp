/*
 * Turns an image into one quad on the draw list, multiplying in the sprite's own colour and
 * passing the fill settings along unapplied.
 */
#include "platform/ui/Image.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/UIDrawList.h"

namespace pw {

void Image::Populate(UIDrawList& list, const UIGraphicVisit& visit) const {
    UIDrawItem& q = list.Add(UIDrawItem::Kind::Quad, visit, DrawColor(visit.alpha, m_sprite.color));
    q.sprite = m_sprite;
    q.filled = m_type == Type::Filled;
    q.fillMethod = m_fillMethod;
    q.fillOrigin = m_fillOrigin;
    q.fillAmount = m_fillAmount;
    q.fillClockwise = m_fillClockwise;
}

}  // namespace pw
