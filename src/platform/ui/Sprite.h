#pragma once
// What an image shows: an image file of the assets (assets/sprites/<file>.png) or a procedural shape
// drawn by the renderer, optionally with a colour of its own. Shapes need no asset, so screens built
// in code look finished without art.
#include <string>

#include "platform/math/Math.h"

namespace pw {

enum class UIShape {
    Rect,         ///< plain rectangle
    RoundedRect,  ///< rectangle with corners of `cornerRadius` canvas units
    Pill,         ///< rounded by half the shorter side
    Circle,       ///< ellipse filling the rect (a circle when square)
    Ring,         ///< circle outline, a tenth of the diameter thick
    Star,         ///< filled five-pointed star
    StarOutline,  ///< five-pointed star outline
};

struct Sprite {
    std::string file;               ///< non-empty: the image file under assets/sprites/, without ".png"
    UIShape shape = UIShape::Rect;  ///< used when `file` is empty
    float cornerRadius = 0;         ///< RoundedRect only
    Color color{1, 1, 1, 1};        ///< multiplies the image's colour (a shape's own colour)

    static Sprite File(std::string name) {
        Sprite s;
        s.file = std::move(name);
        return s;
    }
    static Sprite Shape(UIShape shape, Color c = {1, 1, 1, 1}, float radius = 0) {
        Sprite s;
        s.shape = shape;
        s.cornerRadius = radius;
        s.color = c;
        return s;
    }
    bool operator==(const Sprite&) const = default;
};

}  // namespace pw
