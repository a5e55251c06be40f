#pragma once
// Takes an effect object away once it has done its job: after a delay, at an animation's end event,
// or when it is hidden. Which of these apply is set on the component.
#include <string>

#include "platform/core/Behaviour.h"

namespace pw {

class AutoDesactive final : public BehaviourOf<AutoDesactive> {
public:
    float Delay = 1;                    ///< seconds before Init's routine destroys the object
    bool IgnoreTimeScale = false;       ///< count Delay in real time (runs on during a pause)
    bool DismissByAnimEvent = false;    ///< the animation-end events destroy the object
    bool DismissWhenInvisible = false;  ///< disabling the component destroys the object

    /// Starts the countdown: `Delay` seconds (real or game time), then the object is destroyed.
    void Init();
    /// Deactivates the object.
    void Desactive();
    /// Animation-end events (by id, by name): destroy the object when DismissByAnimEvent is set.
    void OnAnimationPlayFinished(int animId);
    void OnAnimationPlayFinished2(const std::string& animId);

    void OnDisable() override;

private:
    Routine DestroyAfterDelay();
    void DismissByEvent();
};

}  // namespace pw
