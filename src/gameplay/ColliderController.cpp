/*
 * Each enable looks up the grid data on the same object and puts the old touch volume back in use,
 * whatever was active before; unset volumes are skipped.
 */
#include "gameplay/ColliderController.h"

#include "gameplay/ObjectGridDataContainer.h"
#include "platform/core/GameObject.h"

namespace pw {

void ColliderController::RemapRefs(const CloneMap& map) {
    map.Remap(newInputCollider);
    map.Remap(oldInputCollider);
    map.Remap(ObjectGridDataContainer);
}

void ColliderController::OnEnable() {
    ObjectGridDataContainer = GetComponent<::pw::ObjectGridDataContainer>();
    if (GameObject* n = newInputCollider.get()) n->SetActive(false);
    if (GameObject* o = oldInputCollider.get()) o->SetActive(true);
}

}  // namespace pw
