#include "gameplay/FridgeShelves.h"

#include <algorithm>

#include "gameplay/BaseBoxGrid.h"
#include "gameplay/LevelManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace pw {

namespace {
// A box whose bottom is this close to the cabinet's floor stands on the floor.
constexpr float kOnFloor = 0.05f;
// Box bottoms this close share a shelf.
constexpr float kSameHeight = 0.01f;
}  // namespace

void FridgeShelves::Start() {
    const LevelManager* lm = LevelManager::Instance;
    if (!lm) return;
    std::vector<float> bottoms;
    std::vector<MeshRenderer*> parts;
    for (const Ref<BaseBoxGrid>& grid : lm->baseboxGrids) {
        if (!grid) continue;
        parts.clear();
        grid->gameObject().GetComponentsInChildren(parts);
        float bottom = 1e9f;
        for (const MeshRenderer* r : parts) bottom = std::min(bottom, r->bounds().min().y);
        if (!parts.empty()) bottoms.push_back(bottom);
    }
    Lay(std::move(bottoms));
}

void FridgeShelves::Lay(std::vector<float> boxBottoms) {
    std::sort(boxBottoms.begin(), boxBottoms.end());
    const Transform& piece = transform();
    float last = -1e9f;
    for (const float worldY : boxBottoms) {
        // The shelf's top is the box's bottom, in the piece's frame (the piece only turns about y).
        const float top = piece.InverseTransformPoint({piece.position().x, worldY, piece.position().z}).y;
        if (top < floorTop + kOnFloor || top - last < kSameHeight) continue;
        last = top;
        GameObject* shelf = gameObject().CreateChild("Shelf");
        shelf->transform().SetLocalPosition({0, top - thickness / 2, innerCentreZ});
        MeshShape slab;
        slab.kind = MeshShape::Kind::Box;
        slab.size = {innerWidth, thickness, innerDepth};
        shelf->AddComponent<MeshFilter>(slab);
        m_shelves.emplace_back(shelf->AddComponent<MeshRenderer>(material));
    }
}

}  // namespace pw
