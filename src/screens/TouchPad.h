#pragma once
// The full-screen touch surface under every control of the screens: the UI event system gives it
// each touch that no button took (down, drags and the release of that touch, with pointer ids), and
// it passes them to the game controller. Without a controller it does nothing. Its object needs a
// raycast-target graphic covering the screen (a transparent image).
#include "platform/core/Behaviour.h"
#include "platform/ui/PointerEventData.h"

namespace pw {

class TouchPad final : public BehaviourOf<TouchPad>,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IDragHandler {
public:
    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
};

}  // namespace pw
