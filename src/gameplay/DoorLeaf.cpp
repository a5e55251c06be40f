#include "gameplay/DoorLeaf.h"

#include "platform/core/GameObject.h"

namespace pw {

void DoorLeaf::RemapRefs(const CloneMap& map) { map.Remap(Door); }

void DoorLeaf::LateUpdate() {
    const Transform* door = Door.get();
    // The door turns about y only: the inverse turn is the mirror image across the fridge's middle.
    if (door) transform().SetLocalRotation(glm::inverse(door->localRotation()));
}

}  // namespace pw
