#pragma once
// A camera shake with a white flash: the camera yaws back and forth by a random amount that fades
// with the remaining duration. Started by animation events and controls of the scenes.
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace pw {

class SpriteRenderer;

class CameraShake : public BehaviourOf<CameraShake> {
public:
    Ref<SpriteRenderer> Flash;  ///< shown during a shake, fading to half opacity
    bool debugMode = false;     ///< shake once at start
    float shakeAmount = 0;      ///< current amplitude, degrees (the set value is the default)
    float shakeDuration = 0;    ///< remaining duration (the set value is the default)
    float shakePercentage = 0;
    float startAmount = 0;
    float startDuration = 0;
    bool isRunning = false;
    bool smooth = false;        ///< ease towards each shaken pose instead of jumping
    float smoothAmount = 5;     ///< easing rate with `smooth`, per second
    float defaultShake = 0;     ///< shakeAmount as set on the component
    float defaultDuration = 0;  ///< shakeDuration as set on the component
    float cameraXRot = 0;       ///< pitch kept during the shake, degrees

    void Start() override;
    void RemapRefs(const CloneMap& map) override;

    /// Shakes with the current amount and duration (unless a shake runs).
    void ShakeCamera();
    /// Adds to amount and duration: a running shake is lengthened and strengthened.
    void ShakeCamera(float amount, float duration);
    /// Shakes with the defaults, from scratch.
    void ShakeIt();

private:
    Routine Shake();
    void ShowFlash(bool shown);
};

}  // namespace pw
