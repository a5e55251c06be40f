#pragma once
// A UI text label: UTF-8 text in the game's font, aligned inside its rect.
#include <string>

#include "platform/render/Font.h"
#include "platform/ui/Graphic.h"

namespace pw {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text final : public ComponentOf<Text, Graphic> {
public:
    Text() : ComponentOf<Text, Graphic>(false) {}

    const std::string& text() const { return m_text; }
    void SetText(std::string t) { m_text = std::move(t); }
    /// Glyph size in canvas units.
    float fontSize() const { return m_fontSize; }
    void SetFontSize(float s) { m_fontSize = s; }
    TextAnchor alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor a) { m_alignment = a; }
    /// Break lines between words at the rect's width (otherwise lines overflow it).
    bool wrap() const { return m_wrap; }
    void SetWrap(bool w) { m_wrap = w; }
    /// A drop shadow under the glyphs (alpha 0: none); the offset is in canvas units, y down.
    Color shadowColor() const { return m_shadowColor; }
    glm::vec2 shadowOffset() const { return m_shadowOffset; }
    void SetShadow(Color c, glm::vec2 offset = {0, 4}) { m_shadowColor = c, m_shadowOffset = offset; }

    void Populate(UIDrawList& list, const UIGraphicVisit& visit) const override;

private:
    std::string m_text;
    float m_fontSize = 48;
    TextAnchor m_alignment = TextAnchor::MiddleCenter;
    bool m_wrap = false;
    Color m_shadowColor{0, 0, 0, 0};
    glm::vec2 m_shadowOffset{0, 4};
    // The renderer's layout of this label, redone only when the text or its size changes.
    mutable Font::CachedLayout m_layout;
};

}  // namespace pw
