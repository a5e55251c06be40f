#pragma once
// Routes pointer events to the UI. While enabled it is Input's handler: each event is hit-tested
// against every canvas, topmost first, and delivered to the handlers of PointerEventData.h.
//
// Hit test: the topmost graphic whose rect contains the point, among active, enabled graphics with
// `raycastTarget` set and no enclosing canvas group that stops raycasts. Topmost = painted last (later
// canvases, later siblings, children over their parents). Colour alpha does not matter, so an
// invisible full-screen image is a touch surface. A point on no graphic reaches nobody.
//
// One event system is current at a time: the one enabled last (EventSystem::current()).
#include <map>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/PointerEvent.h"
#include "platform/ui/PointerEventData.h"

namespace pw {

class Graphic;

class EventSystem final : public BehaviourOf<EventSystem> {
public:
    EventSystem() = default;
    EventSystem(const EventSystem& o) : BehaviourOf<EventSystem>(o) {}
    ~EventSystem() override;

    /// The event system receiving input, or null.
    static EventSystem* current();

    /// Topmost hit object under `screenPos` (pixels, top-left origin), or null.
    GameObject* RaycastTop(glm::vec2 screenPos) const;
    /// Every object hit under `screenPos`, topmost first.
    void RaycastAll(glm::vec2 screenPos, std::vector<GameObject*>& out) const;
    /// Delivers one event as the input slot of the frame does (tests may call it directly).
    void Process(const PointerEvent& e);
    /// Whether `pointerId` is down and its press was taken by some handler.
    bool IsPointerPressed(int pointerId) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct PointerState {
        PointerEventData data;
        Ref<Object> press;  // component that took the press (down or click handler)
        Ref<Object> drag;   // component receiving drags
    };
    void Down(const PointerEvent& e);
    void Drag(const PointerEvent& e);
    void Up(const PointerEvent& e);

    std::map<int, PointerState> m_pointers;
    mutable std::vector<GameObject*> m_hits;  // RaycastTop's list, kept: a drag asks every frame
};

}  // namespace pw
