/*
 * Finds the live root canvases and walks their object trees in paint order, handing each enabled
 * graphic to a visitor with its layout and the canvas group state gathered above it. Walk picks
 * the roots by sorting order and starts each with full alpha and both flags true; Visit then
 * recurses through the children. CollectRoots gives the same roots as a list. Both use IsLiveRoot,
 * so they agree on which canvases count.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace pw {
namespace {

struct WalkState {
    float alpha;
    bool interactable;
    bool blocksRaycasts;
};

// The state is passed by value, so what a group changes reaches its own object and descendants but
// not its siblings. A group at alpha 0.5 inside another at 0.5 gives its graphics 0.25.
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
    // A second pass is needed because a CanvasGroup may come after a Graphic in the component list
    // and must still affect it.
    for (auto& c : go.components()) {
        if (!c->enabled() || c->destroyPending()) continue;
        if (auto* g = dynamic_cast<const Graphic*>(c.get()))
            visit(UIGraphicVisit{g, layout, s.alpha, s.interactable, s.blocksRaycasts});
    }
    const Transform& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        const GameObject& ch = t.GetChild(i)->gameObject();
        // The object's own flag is enough here: the root was tested with activeInHierarchy, and
        // each level below it is tested on the way down.
        if (!ch.activeSelf() || ch.destroyPending()) continue;
        const RectTransform* rt = ch.GetComponent<RectTransform>();
        // A child without a RectTransform passes its parent's layout on, so rects further down are
        // still laid out against the nearest one above.
        Visit(ch, rt ? rt->LayoutIn(layout) : layout, s, visit);
    }
}

}  // namespace

UiCanvas Canvas::Mapping() { return UiCanvas::Fit(glm::vec2(Engine::Get().input().screenSize())); }

namespace {

bool IsLiveRoot(const GameObject& root, const Canvas* c) {
    return c && c->enabled() && root.activeInHierarchy() && !root.destroyPending();
}

}  // namespace

void Canvas::CollectRoots(std::vector<Canvas*>& out) {
    out.clear();
    Engine::Get().scenes().ForEachScene([&out](Scene& s) {
        for (const auto& root : s.roots())
            if (Canvas* c = root->GetComponent<Canvas>(); IsLiveRoot(*root, c)) out.push_back(c);
    });
    // The sort must be stable: canvases of equal order keep the scene and root order in which they
    // were collected.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
}

void Canvas::Walk(const std::function<void(const UIGraphicVisit&)>& visit) {
    // The same order as CollectRoots without a list (this runs every frame): one pass over the roots
    // per distinct sorting order, lowest first; a handful of canvases make that cheaper than a sort.
    SceneManager& scenes = Engine::Get().scenes();
    long order = std::numeric_limits<long>::min();  // orders up to this one are painted
    for (;;) {
        // Each round looks for the lowest order above the last one painted. With orders 5, 0 and
        // 5, the first round paints the 0, the second both 5s in root order, and the third finds
        // nothing, leaves next at its maximum and ends the loop.
        long next = std::numeric_limits<long>::max();
        scenes.ForEachScene([&](Scene& s) {
            for (const auto& root : s.roots())
                if (const Canvas* c = root->GetComponent<Canvas>();
                    IsLiveRoot(*root, c) && c->sortingOrder() > order)
                    next = std::min(next, static_cast<long>(c->sortingOrder()));
        });
        if (next == std::numeric_limits<long>::max()) break;
        scenes.ForEachScene([&](Scene& s) {
            for (const auto& root : s.roots())
                if (const Canvas* c = root->GetComponent<Canvas>();
                    IsLiveRoot(*root, c) && c->sortingOrder() == next)
                    Visit(*root, RectTransform::RootLayout(root->GetComponent<RectTransform>()),
                          WalkState{1, true, true}, visit);
        });
        order = next;
    }
}

}  // namespace pw
