#pragma once
// A UI image: a sprite (file or procedural shape) tinted by a colour, optionally filled only in part
// (progress bars, radial timers).
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace pw {

class Image final : public ComponentOf<Image, Graphic> {
public:
    enum class Type { Simple, Filled };
    /// How a filled image shows `fillAmount`; origins follow the usual engine convention:
    /// Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom, 1 right, 2 top, 3 left.
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    Image() : ComponentOf<Image, Graphic>(true) {}

    const Sprite& sprite() const { return m_sprite; }
    void SetSprite(Sprite s) { m_sprite = std::move(s); }

    Type type() const { return m_type; }
    void SetType(Type t) { m_type = t; }
    FillMethod fillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod m) { m_fillMethod = m; }
    int fillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(int o) { m_fillOrigin = o; }
    /// Visible part of a Filled image, clamped to 0..1 (ignored by Simple images).
    float fillAmount() const { return m_fillAmount; }
    void SetFillAmount(float a) { m_fillAmount = a < 0 ? 0 : (a > 1 ? 1 : a); }
    bool fillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool b) { m_fillClockwise = b; }

    void Populate(UIDrawList& list, const UIGraphicVisit& visit) const override;

private:
    Sprite m_sprite;
    Type m_type = Type::Simple;
    FillMethod m_fillMethod = FillMethod::Horizontal;
    int m_fillOrigin = 0;
    float m_fillAmount = 1;
    bool m_fillClockwise = true;
};

}  // namespace pw
