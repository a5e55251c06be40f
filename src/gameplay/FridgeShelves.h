#pragma once
// The shelves inside a fridge: on the level piece's root, it lays one shelf across the cabinet under
// every box of the level that stands above the cabinet's floor, so raised boxes stand on something
// instead of floating. Boxes keep the poses of their level record; the shelves go where the boxes
// stand (one per height). Shelves are scenery: no collision volume, so touches pass to the boxes.
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"

namespace pw {

struct Material;
class MeshRenderer;

class FridgeShelves final : public BehaviourOf<FridgeShelves> {
public:
    /// The cabinet's inner space in the piece's own frame: width (x), depth (z) and the height of
    /// its floor's top; the inner space's centre lies at `innerCentreZ`.
    float innerWidth = 0;
    float innerDepth = 0;
    float innerCentreZ = 0;
    float floorTop = 0;
    float thickness = 0.03f;
    std::shared_ptr<Material> material;

    /// Lays the shelves under the level manager's boxes (they are built with the piece).
    void Start() override;
    /// Lays a shelf under every box bottom (world y) above the floor; heights closer than a
    /// centimetre share one shelf. Shelves laid before stay.
    void Lay(std::vector<float> boxBottoms);
    /// The shelves laid so far.
    const std::vector<Ref<MeshRenderer>>& shelves() const { return m_shelves; }

private:
    std::vector<Ref<MeshRenderer>> m_shelves;
};

}  // namespace pw
