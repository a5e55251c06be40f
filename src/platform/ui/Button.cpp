#include "platform/ui/Button.h"

#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace pw {

void Button::SetInteractable(bool b) {
    m_interactable = b;
    if (!b) m_pressed = false;
    ApplyTint();
}

bool Button::IsInteractable() const {
    return m_interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

Graphic* Button::targetGraphic() const {
    return m_target.assigned() ? m_target.get() : GetComponent<Graphic>();
}

void Button::SetTargetGraphic(Graphic* g) {
    m_target = Ref<Graphic>(g);
    ApplyTint();
}

void Button::Awake() { ApplyTint(); }

void Button::OnPointerDown(const PointerEventData&) {
    m_pressed = IsInteractable();
    ApplyTint();
}

void Button::OnPointerUp(const PointerEventData&) {
    m_pressed = false;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnDisable() {
    m_pressed = false;
    ApplyTint();
}

// Canvas groups can change without telling the button; refresh the look once a frame.
void Button::LateUpdate() { ApplyTint(); }

void Button::RemapRefs(const CloneMap& map) {
    map.Remap(m_target);
    onClick.Remap(map);
}

void Button::ApplyTint() {
    Graphic* g = targetGraphic();
    if (!g) return;
    const bool usable = m_interactable && CanvasGroup::AllowsInteraction(gameObject());
    g->SetTint(!usable ? m_disabledColor : m_pressed ? m_pressedColor : Color{1, 1, 1, 1});
}

}  // namespace pw
