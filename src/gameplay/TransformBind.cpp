/*
 * Moves and turns the object with its target on each Update, and leaves it alone while following
 * is off or the target is gone.
 */
#include "gameplay/TransformBind.h"

#include "platform/core/GameObject.h"

namespace pw {

void TransformBind::RemapRefs(const CloneMap& map) { map.Remap(Target); }

void TransformBind::Update() {
    Transform* target = Target.get();
    if (!m_follow || !target) return;
    transform().SetPosition(target->TransformPoint(Offset));
    // The order matters: Rotate turns about the target's own axes.
    transform().SetRotation(target->rotation() * Euler(Rotate));
}

}  // namespace pw
