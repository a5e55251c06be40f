#pragma once
// Follows a target: while following, the object sits at a point fixed in the target's local space
// and turns with it.
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"

namespace pw {

class TransformBind : public BehaviourOf<TransformBind> {
public:
    Ref<Transform> Target;
    Vector3 Offset{0, 0, 0};  ///< point in the target's local space
    Vector3 Rotate{0, 0, 0};  ///< turn on top of the target's, Euler degrees
    bool m_follow = false;

    void RemapRefs(const CloneMap& map) override;
    void Update() override;
    void SetFollow(bool b) { m_follow = b; }
};

}  // namespace pw
