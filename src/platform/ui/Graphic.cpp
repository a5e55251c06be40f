/*
 * Multiplies a graphic's colour sources channel by channel, so a white source changes nothing.
 */
#include "platform/ui/Graphic.h"

namespace pw {

Color Graphic::DrawColor(float alpha, Color extra) const {
    return Color{m_color.r * m_tint.r * extra.r, m_color.g * m_tint.g * extra.g,
                 m_color.b * m_tint.b * extra.b, m_color.a * m_tint.a * extra.a * alpha};
}

}  // namespace pw
