#pragma once
// A clip of the legacy animation player: keyed curves on an object's local pose, shared as an asset
// by every Animation that plays it. Curves are AnimClip curves (linear between keys, end values held).
#include <string>
#include <vector>

#include "platform/ui/Animator.h"

namespace pw {

class Transform;

/// What a state does at the end of its clip.
enum class WrapMode {
    Once,          ///< stops and rewinds (the end pose stays)
    Loop,          ///< starts over
    ClampForever,  ///< keeps playing, holding the end pose
};

/// One channel of the local pose a curve can drive.
enum class AnimatedProperty {
    PositionX,
    PositionY,
    PositionZ,
    EulerX,
    EulerY,
    EulerZ,
    ScaleX,
    ScaleY,
    ScaleZ
};

struct AnimationClip {
    struct Binding {
        AnimatedProperty property;
        AnimClip::Curve curve;  ///< keys in seconds of the clip
    };

    std::string name;
    float length = 1;  ///< seconds
    WrapMode wrapMode = WrapMode::Once;
    std::vector<Binding> curves;

    /// Poses `target` at `time` seconds of the clip (clamped to 0..length): every bound channel takes
    /// its curve's value, the other channels are left as they are.
    void SampleAnimation(Transform& target, float time) const;
};

}  // namespace pw
