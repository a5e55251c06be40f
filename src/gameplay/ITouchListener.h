#pragma once
// Scene objects that react to touches (the fridge door, the boxes, the basket row). The game
// controller offers each touch to the listeners its ray hit, nearest first. A listener that sets
// `swallow` consumes the event: farther listeners do not get it and, on touch down and drag, the
// open box does not act on it.
namespace pw {

struct RaycastHit;

class ITouchListener {
public:
    virtual ~ITouchListener() = default;
    /// Once at touch down, with this listener's hit.
    virtual void OnTouchDown(const RaycastHit& hit, bool& swallow) = 0;
    /// At every drag of the touch: the latest hit (empty when the latest ray missed this listener).
    virtual void OnTouchDrag(const RaycastHit& hit, bool isHit, bool& swallow) = 0;
    /// Once at release, as for drags.
    virtual void OnTouchUp(const RaycastHit& hit, bool isHit, bool& swallow) = 0;
};

}  // namespace pw
