/*
 * Keeps the interactable flag, reporting real changes to the engine, and tests it up an object's
 * ancestors.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace pw {

void CanvasGroup::SetInteractable(bool b) {
    if (b == m_interactable) return;
    m_interactable = b;
    Engine::NoteHierarchyChange();
}

bool CanvasGroup::AllowsInteraction(const GameObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        bool allows = true;
        // An enabled group with the flag off blocks; a disabled one is ignored.
        t->gameObject().ForEachComponent<const CanvasGroup>(
            [&](const CanvasGroup& g) { allows = allows && !(g.enabled() && !g.interactable()); });
        if (!allows) return false;
    }
    return true;
}

}  // namespace pw
