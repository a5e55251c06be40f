#pragma once
#include <glm/vec2.hpp>

namespace pw {

/// One pointer event in screen pixels, origin at the top left. The mouse is pointer 0.
struct PointerEvent {
    enum Type { Down, Drag, Up } type;
    int pointerId = 0;
    glm::vec2 pos{0, 0};
};

}  // namespace pw
