#pragma once
// The UI's view of one pointer event, and the handler interfaces that components implement to
// receive them. The event system finds a handler on the object hit or its nearest ancestor that has
// one (active and enabled components only).
//
//   down : IPointerDownHandler under the pointer (or, if none, the IPointerClickHandler) becomes the
//          press target; the IDragHandler under it becomes the drag target
//   drag : every movement while down goes to the drag target, wherever the pointer is
//   up   : the press target gets OnPointerUp; it also gets OnPointerClick when the click handler
//          under the pointer at release is the press target itself
#include "platform/core/Object.h"
#include "platform/math/Math.h"

namespace pw {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0};                  ///< screen pixels, origin top-left
    glm::vec2 pressPosition{0};             ///< where this pointer went down
    glm::vec2 delta{0};                     ///< movement since the previous event of this pointer
    Ref<GameObject> pointerCurrentRaycast;  ///< topmost object under the pointer now (none: empty)
    Ref<GameObject> pointerPress;           ///< object that took the press
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
};

}  // namespace pw
