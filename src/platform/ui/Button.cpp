/*
 * Turns pointer events into a pressed flag, a click event and a tint on the target graphic.
 * Whether the button is usable combines its own flag with what its canvas groups allow; LookUp
 * caches the latter by hierarchy revision. State changes go through ApplyTint, and LateUpdate
 * calls it again when a colour or the tree has changed.
 */
#include "platform/ui/Button.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace pw {

void Button::SetInteractable(bool b) {
    m_interactable = b;
    if (!b) m_pressed = false;
    ApplyTint();
}

const Button::Inherited& Button::LookUp() const {
    const uint64_t now = Engine::HierarchyRevision();
    // Revision 0 marks an empty cache, so it can never count as a match and leads to a fresh
    // lookup.
    if (now == 0 || now != m_inherited.revision) {
        m_inherited.revision = now;
        m_inherited.groupsAllow = CanvasGroup::AllowsInteraction(gameObject());
        m_inherited.graphic = Ref<Graphic>(GetComponent<Graphic>());
    }
    return m_inherited;
}

bool Button::IsInteractable() const { return m_interactable && isActiveAndEnabled() && LookUp().groupsAllow; }

Graphic* Button::targetGraphic() const {
    return m_target.assigned() ? m_target.get() : LookUp().graphic.get();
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
    // Asked again here because the button may have become unusable since the pointer went down.
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnDisable() {
    m_pressed = false;
    ApplyTint();
}

// Canvas groups and the tree tell the engine when they change; the look is redone only then.
void Button::LateUpdate() {
    const uint64_t now = Engine::HierarchyRevision();
    if (m_tintDirty || now == 0 || now != m_tintRevision) ApplyTint();
}

void Button::RemapRefs(const CloneMap& map) {
    map.Remap(m_target);
    onClick.Remap(map);
}

void Button::ApplyTint() {
    // Recorded before the return below, so a button without a graphic does not try again every
    // frame.
    m_tintRevision = Engine::HierarchyRevision();
    m_tintDirty = false;
    Graphic* g = targetGraphic();
    if (!g) return;
    // Leaves out isActiveAndEnabled, so a disabled component does not by itself bring the disabled
    // tint.
    const bool usable = m_interactable && LookUp().groupsAllow;
    g->SetTint(!usable ? m_disabledColor : m_pressed ? m_pressedColor : Color{1, 1, 1, 1});
}

}  // namespace pw
