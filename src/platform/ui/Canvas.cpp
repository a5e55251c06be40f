#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace pw {
namespace {

struct WalkState {
    float alpha;
    bool interactable;
    bool blocksRaycasts;
};

void Visit(const GameObject& go, const UILayout& layout, WalkState s,
           const std::function<void(const UIGraphicVisit&)>& visit) {
    for (auto& c : go.components()) {
        if (!c->enabled() || c->destroyPending()) continue;
        if (auto* g = dynamic_cast<const CanvasGroup*>(c.get())) {
            s.alpha *= g->alpha();
            s.interactable = s.interactable && g->interactable();
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts();
        }
    }
    for (auto& c : go.components()) {
        if (!c->enabled() || c->destroyPending()) continue;
        if (auto* g = dynamic_cast<const Graphic*>(c.get()))
            visit(UIGraphicVisit{g, layout, s.alpha, s.interactable, s.blocksRaycasts});
    }
    const Transform& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        const GameObject& ch = t.GetChild(i)->gameObject();
        if (!ch.activeSelf() || ch.destroyPending()) continue;
        const RectTransform* rt = ch.GetComponent<RectTransform>();
        Visit(ch, rt ? rt->LayoutIn(layout) : layout, s, visit);
    }
}

}  // namespace

UiCanvas Canvas::Mapping() { return UiCanvas::Fit(glm::vec2(Engine::Get().input().screenSize())); }

void Canvas::CollectRoots(std::vector<Canvas*>& out) {
    out.clear();
    for (Scene* s : Engine::Get().scenes().AllScenes())
        for (GameObject* root : s->GetRootGameObjects())
            if (Canvas* c = root->GetComponent<Canvas>();
                c && c->enabled() && root->activeInHierarchy() && !root->destroyPending())
                out.push_back(c);
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
}

void Canvas::Walk(const std::function<void(const UIGraphicVisit&)>& visit) {
    std::vector<Canvas*> roots;
    CollectRoots(roots);
    for (Canvas* c : roots) {
        const GameObject& go = c->gameObject();
        Visit(go, RectTransform::RootLayout(go.GetComponent<RectTransform>()), WalkState{1, true, true},
              visit);
    }
}

}  // namespace pw
