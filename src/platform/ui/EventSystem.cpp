/*
 * Turns pointer events into handler calls, with one PointerState per pointer id linking a press to
 * its later events. OnEnable makes a system current and installs the input callback, which feeds
 * Process. Down picks the press and drag targets from the topmost hit and stores them; Drag and Up
 * ignore a pointer without an entry, and Up removes it. Stored targets are checked again at
 * delivery, because components can be disabled or destroyed between events.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace pw {
namespace {

// The current event system, one per engine. A handle, so a destroyed one is never called.
struct CurrentEventSystem {
    Ref<EventSystem> system;
};
Ref<EventSystem>& Current() { return Engine::Get().Own<CurrentEventSystem>().system; }

// Nearest handler of kind H on `go` or its ancestors, as the component that implements it.
template <class H>
Component* FindHandler(GameObject* go, H** as = nullptr) {
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
        for (auto& c : t->gameObject().components()) {
            // The handler interfaces do not derive from Component, so only a dynamic cast finds
            // them. The component is returned to be kept in a Ref, the interface to be called.
            if (auto* h = dynamic_cast<H*>(c.get()); h && c->isActiveAndEnabled()) {
                if (as) *as = h;
                return c.get();
            }
        }
    }
    return nullptr;
}

// Null when the stored component is gone, inactive or lacks H: a press taken by a click-only
// handler gets no OnPointerUp.
template <class H>
H* As(const Ref<Object>& r) {
    auto* c = dynamic_cast<Component*>(r.get());
    return c && c->isActiveAndEnabled() ? dynamic_cast<H*>(c) : nullptr;
}

}  // namespace

EventSystem::~EventSystem() = default;

EventSystem* EventSystem::current() { return Engine::Exists() ? Current().get() : nullptr; }

void EventSystem::OnEnable() {
    Current() = Ref<EventSystem>(this);
    Ref<EventSystem> self(this);
    Engine::Get().input().SetHandler([self](const PointerEvent& e) {
        if (EventSystem* es = self.get()) es->Process(e);
    });
}

void EventSystem::OnDisable() {
    m_pointers.clear();
    // A system enabled later has already replaced the input callback, so this one must leave it
    // alone.
    if (Current().get() != this) return;
    Current().reset();
    Engine::Get().input().SetHandler(nullptr);
}

void EventSystem::RaycastAll(glm::vec2 screenPos, std::vector<GameObject*>& out) const {
    out.clear();
    const UiCanvas map = Canvas::Mapping();
    const glm::vec2 c = map.ToCanvas(screenPos);
    // On a canvas 1080 high, a point 100 below the top gets y = 980.
    const glm::vec2 p(c.x, map.size.y - c.y);  // layout space is y up
    Canvas::Walk([&](const UIGraphicVisit& v) {
        if (!v.graphic->raycastTarget() || !v.blocksRaycasts) return;
        const glm::vec2 local = glm::vec2(glm::inverse(v.layout.toCanvas) * glm::vec3(p, 1));
        if (v.layout.rect.Contains(local)) out.push_back(&v.graphic->gameObject());
    });
    std::reverse(out.begin(), out.end());
}

GameObject* EventSystem::RaycastTop(glm::vec2 screenPos) const {
    RaycastAll(screenPos, m_hits);
    return m_hits.empty() ? nullptr : m_hits.front();
}

bool EventSystem::IsPointerPressed(int pointerId) const {
    auto it = m_pointers.find(pointerId);
    return it != m_pointers.end() && it->second.press;
}

void EventSystem::Process(const PointerEvent& e) {
    switch (e.type) {
        case PointerEvent::Down:
            Down(e);
            break;
        case PointerEvent::Drag:
            Drag(e);
            break;
        case PointerEvent::Up:
            Up(e);
            break;
    }
}

void EventSystem::Down(const PointerEvent& e) {
    PointerState& s = m_pointers[e.pointerId];
    s = PointerState{};
    s.data.pointerId = e.pointerId;
    s.data.position = s.data.pressPosition = e.pos;
    GameObject* hit = RaycastTop(e.pos);
    s.data.pointerCurrentRaycast = hit;
    IPointerDownHandler* down = nullptr;
    Component* press = FindHandler<IPointerDownHandler>(hit, &down);
    // The click handler is a fallback for the whole chain: a down handler on a distant ancestor
    // still beats a click handler on the hit object, which then gets no click on release.
    if (!press) press = FindHandler<IPointerClickHandler>(hit);
    s.press = Ref<Object>(press);
    s.data.pointerPress = press ? &press->gameObject() : nullptr;
    s.drag = Ref<Object>(FindHandler<IDragHandler>(hit));
    const PointerEventData data = s.data;  // a handler may disable this system and clear the map
    if (down) down->OnPointerDown(data);
}

void EventSystem::Drag(const PointerEvent& e) {
    auto it = m_pointers.find(e.pointerId);
    if (it == m_pointers.end()) return;
    PointerState& s = it->second;
    // Must precede the position update: from x = 100 to 130 the delta is 30.
    s.data.delta = e.pos - s.data.position;
    s.data.position = e.pos;
    s.data.pointerCurrentRaycast = RaycastTop(e.pos);
    const PointerEventData data = s.data;
    if (auto* d = As<IDragHandler>(s.drag)) d->OnDrag(data);
}

void EventSystem::Up(const PointerEvent& e) {
    auto it = m_pointers.find(e.pointerId);
    if (it == m_pointers.end()) return;
    // Copied and erased before any handler runs, so a handler that clears the map cannot
    // invalidate this state.
    PointerState s = it->second;
    m_pointers.erase(it);
    s.data.delta = e.pos - s.data.position;
    s.data.position = e.pos;
    GameObject* hit = RaycastTop(e.pos);
    s.data.pointerCurrentRaycast = hit;
    if (auto* up = As<IPointerUpHandler>(s.press)) up->OnPointerUp(s.data);
    // A click needs the release over the very handler that took the press.
    Component* clickUnder = FindHandler<IPointerClickHandler>(hit);
    // The null test keeps an empty press over no handler from matching. As() checks again because
    // OnPointerUp may have disabled the target.
    if (clickUnder && s.press.get() == clickUnder)
        if (auto* click = As<IPointerClickHandler>(s.press)) click->OnPointerClick(s.data);
}

}  // namespace pw
