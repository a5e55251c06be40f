/*
 * Shakes the camera's yaw in a coroutine while an optional flash sprite fades. The ShakeCamera
 * overloads set the amounts and start Shake only if none is running; a running one picks up the
 * new values on its next frame, because both sides share the same fields. Shake uses up
 * shakeAmount and shakeDuration as it goes, so Start keeps copies of them for ShakeIt.
 */
#include "gameplay/CameraShake.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/motion/Tween.h"
#include "platform/render/SpriteRenderer.h"

namespace pw {

void CameraShake::RemapRefs(const CloneMap& map) { map.Remap(Flash); }

namespace {
constexpr float kFlashFadeSeconds = 0.6f;
constexpr float kDecayRate = 5.5f;  // fraction of the remaining duration lost per second
constexpr float kEndDuration = 0.01f;

// Draws points in the enclosing cube and rejects those outside the sphere, which keeps the spread
// even; roughly every second draw is accepted.
Vector3 InsideUnitSphere() {
    for (;;) {
        const Vector3 p(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1) return p;
    }
}
}  // namespace

void CameraShake::Start() {
    if (debugMode) ShakeCamera();
    defaultShake = shakeAmount;
    defaultDuration = shakeDuration;
    cameraXRot = transform().eulerAngles().x;
}

void CameraShake::ShakeCamera() {
    startAmount = shakeAmount;
    startDuration = shakeDuration;
    if (!isRunning) StartCoroutine(Shake());
}

void CameraShake::ShakeCamera(float amount, float duration) {
    shakeAmount += amount;
    shakeDuration += duration;
    // The start values are taken anew from the sums, so the fade begins again at full strength:
    // 0.2 left plus 0.5 added gives a new full duration of 0.7.
    startAmount = shakeAmount;
    startDuration = shakeDuration;
    if (!isRunning) StartCoroutine(Shake());
}

void CameraShake::ShakeIt() {
    // Cleared first because the call below adds; the sums are then exactly the defaults.
    shakeAmount = 0;
    shakeDuration = 0;
    ShakeCamera(defaultShake, defaultDuration);
}

void CameraShake::ShowFlash(bool shown) {
    if (SpriteRenderer* f = Flash.get()) f->gameObject().SetActive(shown);
}

Routine CameraShake::Shake() {
    isRunning = true;
    if (SpriteRenderer* f = Flash.get()) {
        ShowFlash(true);
        f->SetColor({1, 1, 1, 1});
        Ref<CameraShake> self(this);
        Tween::Color(*f, {1, 1, 1, 0.5f}, kFlashFadeSeconds).OnComplete([self] {
            if (CameraShake* s = self.get()) s->ShowFlash(false);
        });
    }
    while (shakeDuration > kEndDuration) {
        const Vector3 r = InsideUnitSphere();
        const Quaternion target = Euler(cameraXRot, r.y * shakeAmount, 0);
        shakePercentage = startDuration > 0 ? shakeDuration / startDuration : 0;
        // Amplitude follows the share of duration left: with a start of 4 degrees and 0.5, a
        // remainder of 0.25 gives 2 degrees.
        shakeAmount = shakePercentage * startAmount;
        // The remainder shrinks by a share, not by elapsed time: a 0.02 s frame takes 11 %, so 0.5
        // becomes 0.445. It would only creep towards zero, hence the kEndDuration cutoff. The cap
        // at 1 keeps a long frame from pushing it below zero.
        shakeDuration = glm::mix(shakeDuration, 0.0f, std::min(Time::deltaTime() * kDecayRate, 1.0f));
        if (smooth)
            transform().SetLocalRotation(
                Slerp(transform().localRotation(), target, std::min(Time::deltaTime() * smoothAmount, 1.0f)));
        else
            transform().SetLocalRotation(target);
        co_await Wait::NextFrame();
    }
    // The shake may end before the flash has faded, so the flash is hidden here as well as by the
    // tween.
    ShowFlash(false);
    isRunning = false;
}

}  // namespace pw
