#pragma once
// The full-screen touch surface: passes the pointer events that no UI control took to the game
// controller. Stand-in until the UI event system lands: while it is active it receives every
// pointer event of the engine's input straight from Input's handler.
#include "platform/Behaviour.h"
#include "platform/ui/PointerEventData.h"

namespace pw {

class TouchPad : public BehaviourOf<TouchPad> {
public:
    void Awake() override;
    void OnDestroy() override;

    /// Each passes the event to GamePlay when the controller exists; otherwise nothing.
    void OnPointerDown(const PointerEventData& eventData);
    void OnPointerUp(const PointerEventData& eventData);
    void OnDrag(const PointerEventData& eventData);
};

}  // namespace pw
