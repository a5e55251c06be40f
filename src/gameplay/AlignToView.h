#pragma once
// Billboard: each frame the object turns to the camera's world rotation.
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace pw {

class Camera;

class AlignToView : public BehaviourOf<AlignToView> {
public:
    /// The camera to face; the main camera is taken (and kept) when none is set.
    Ref<Camera> AlignToCamera;

    void RemapRefs(const CloneMap& map) override;
    void Update() override;
};

}  // namespace pw
