#pragma once
// Base of everything a canvas draws (images, text labels). A graphic is drawn and hit-tested in the
// rectangle of its object's RectTransform.
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace pw {

class UIDrawList;
struct UIGraphicVisit;

class Graphic : public Component {
public:
    Color color() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    /// Whether touches hit this graphic. Images are targets by default, text labels are not (a label
    /// should not steal touches from what lies under it; a button's label still reaches its button).
    bool raycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool b) { m_raycastTarget = b; }
    /// Multiplier applied on top of the colour by a button (pressed or disabled look).
    Color tint() const { return m_tint; }
    void SetTint(Color c) { m_tint = c; }

    /// colour * tint * `extra`, with the alpha also multiplied by `alpha`.
    Color DrawColor(float alpha, Color extra = {1, 1, 1, 1}) const;
    /// Appends this graphic's draw items for one visit of the canvas walk.
    virtual void Populate(UIDrawList& list, const UIGraphicVisit& visit) const = 0;

protected:
    explicit Graphic(bool raycastTarget) : m_raycastTarget(raycastTarget) {}

private:
    Color m_color{1, 1, 1, 1};
    Color m_tint{1, 1, 1, 1};
    bool m_raycastTarget;
};

}  // namespace pw
