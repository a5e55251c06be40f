#pragma once
// On a placed good's template: gives the placed copy the mesh of the basket good it came from.
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace pw {

class MeshFilter;
struct MeshShape;

class ItemController : public BehaviourOf<ItemController> {
public:
    Ref<GameObject> colliderParent;  ///< not read
    Ref<MeshFilter> meshFilter;      ///< the filter whose mesh is swapped
    static constexpr float xGridSize = 0.33f, yGridSize = 0.5f, zGridSize = 0.33f;  ///< not read

    void RemapRefs(const CloneMap& map) override;
    /// meshFilter shows `mesh`; nothing when either is missing.
    void Init(const MeshShape* mesh);
};

}  // namespace pw
