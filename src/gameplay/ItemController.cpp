/*
 * Gives a placed good the mesh of its basket good, leaving the filter unchanged when either is
 * missing.
 */
#include "gameplay/ItemController.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"

namespace pw {

void ItemController::RemapRefs(const CloneMap& map) {
    map.Remap(colliderParent);
    map.Remap(meshFilter);
}

void ItemController::Init(const MeshShape* mesh) {
    if (MeshFilter* f = meshFilter.get(); f && mesh) f->SetSharedMesh(*mesh);
}

}  // namespace pw
