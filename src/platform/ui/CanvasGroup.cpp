#include "platform/ui/CanvasGroup.h"

#include "platform/GameObject.h"

namespace pw {

bool CanvasGroup::AllowsInteraction(const GameObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        std::vector<CanvasGroup*> groups;
        t->gameObject().GetComponents(groups);
        for (const CanvasGroup* g : groups)
            if (g->enabled() && !g->interactable()) return false;
    }
    return true;
}

}  // namespace pw
