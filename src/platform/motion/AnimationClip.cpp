#include "platform/motion/AnimationClip.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace pw {

void AnimationClip::SampleAnimation(Transform& target, float time) const {
    if (curves.empty()) return;
    const float t = std::clamp(time, 0.0f, std::max(length, 0.0f));
    Vector3 pos = target.localPosition();
    Vector3 euler = target.localEulerAngles();
    Vector3 scale = target.localScale();
    bool movesPos = false, movesEuler = false, movesScale = false;
    for (const Binding& b : curves) {
        const int i = static_cast<int>(b.property);
        const float v = AnimClip::Sample(b.curve, t, 0);
        if (i < 3) {
            pos[i] = v, movesPos = true;
        } else if (i < 6) {
            euler[i - 3] = v, movesEuler = true;
        } else {
            scale[i - 6] = v, movesScale = true;
        }
    }
    if (movesPos) target.SetLocalPosition(pos);
    // Rotation is written only when a rotation curve exists: a round trip through Euler angles is not
    // exact, and an unanimated rotation must not drift.
    if (movesEuler) target.SetLocalEulerAngles(euler);
    if (movesScale) target.SetLocalScale(scale);
}

}  // namespace pw
