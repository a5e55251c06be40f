/*
 * Copies a transform's local pose into a record and back; FromLocal's braces must follow the field
 * order position, rotation, scale.
 */
#include "gameplay/TransformData.h"

#include "platform/core/GameObject.h"

namespace pw {

void TransformData::ApplyLocal(Transform& t) const {
    t.SetLocalPosition(position);
    t.SetLocalRotation(rotation);
    t.SetLocalScale(scale);
}

TransformData TransformData::FromLocal(const Transform& t) {
    return {t.localPosition(), t.localRotation(), t.localScale()};
}

}  // namespace pw
