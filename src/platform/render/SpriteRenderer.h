#pragma once
// A flat sprite in the 3-D scene, tinted by a colour and drawn at a size in world units. It holds what
// the renderer needs; drawing is the renderer's.
#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/ui/Sprite.h"

namespace pw {

class SpriteRenderer final : public ComponentOf<SpriteRenderer> {
public:
    Color color() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    /// Width and height in world units, before the transform's scale.
    Vector2 size() const { return m_size; }
    void SetSize(Vector2 s) { m_size = s; }
    const Sprite& sprite() const { return m_sprite; }
    void SetSprite(Sprite s) { m_sprite = std::move(s); }

private:
    Color m_color{1, 1, 1, 1};
    Vector2 m_size{1, 1};
    Sprite m_sprite;
};

}  // namespace pw
