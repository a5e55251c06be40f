#include "screens/TouchPad.h"

#include "gameplay/GamePlay.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/PointerEvent.h"

namespace pw {

void TouchPad::Awake() {
    // Until the UI event system exists, the surface is the input's only receiver. A hidden surface
    // (result layout) lets the events fall on the floor, as a covered one would.
    Ref<TouchPad> self(this);
    Engine::Get().input().SetHandler([self](const PointerEvent& e) {
        TouchPad* pad = self.get();
        if (!pad || !pad->isActiveAndEnabled()) return;
        PointerEventData data;
        data.pointerId = e.pointerId;
        data.position = e.pos;
        switch (e.type) {
            case PointerEvent::Down:
                pad->OnPointerDown(data);
                break;
            case PointerEvent::Drag:
                pad->OnDrag(data);
                break;
            case PointerEvent::Up:
                pad->OnPointerUp(data);
                break;
        }
    });
}

void TouchPad::OnDestroy() {
    if (Engine::Exists()) Engine::Get().input().SetHandler(nullptr);
}

void TouchPad::OnPointerDown(const PointerEventData& eventData) {
    if (GamePlay::Instance) GamePlay::Instance->OnPointerDown(eventData);
}
void TouchPad::OnPointerUp(const PointerEventData& eventData) {
    if (GamePlay::Instance) GamePlay::Instance->OnPointerUp(eventData);
}
void TouchPad::OnDrag(const PointerEventData& eventData) {
    if (GamePlay::Instance) GamePlay::Instance->OnDrag(eventData);
}

}  // namespace pw
