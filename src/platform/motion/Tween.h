#pragma once
// Making tweens. Every function starts a tween that runs from the next tween slot on (game time,
// default ease OutQuad) and returns its handle for easing, delay, callbacks and the rest
// (TweenHandle.h); Sequence.h strings tweens together.
//
// Start values are captured when a tween starts (after its delay), so a movement made after
// Tween::Kill(target) goes on from where the killed one stood. A tween dies with its target: the
// Transform for the transform shortcuts, the object for the colour and fill shortcuts, the
// `target` argument (when given) for getter/setter tweens.
#include <functional>

#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "platform/motion/Sequence.h"
#include "platform/motion/TweenHandle.h"

namespace pw {

class Transform;

struct Tween {
    // Transform shortcuts (target: the Transform). Rotations take the shortest way; Euler angles
    // are degrees, as Euler() reads them.
    static TweenHandle LocalMove(Transform& t, const Vector3& to, float duration);
    static TweenHandle Move(Transform& t, const Vector3& to, float duration);
    static TweenHandle LocalRotate(Transform& t, const Quaternion& to, float duration);
    static TweenHandle LocalRotate(Transform& t, const Vector3& eulerTo, float duration);
    static TweenHandle Rotate(Transform& t, const Quaternion& to, float duration);
    static TweenHandle Rotate(Transform& t, const Vector3& eulerTo, float duration);
    /// Local scale.
    static TweenHandle Scale(Transform& t, const Vector3& to, float duration);
    static TweenHandle Scale(Transform& t, float to, float duration);
    /// Shakes the local rotation about its start: `vibrato` swings a second in random directions
    /// (each turning back from the last, give or take `randomness` degrees), up to `strength`
    /// degrees per axis, shrinking linearly to nothing with `fadeOut`; it ends exactly at the start
    /// rotation. The ease (default InOutSine) shapes each swing.
    static TweenHandle ShakeRotation(Transform& t, float duration, const Vector3& strength, int vibrato = 10,
                                     float randomness = 90, bool fadeOut = true);

    // Any value, read and written through a getter and a setter. `target` (optional) is what
    // Kill(target) matches, and the tween dies with it.
    static TweenHandle Float(std::function<float()> get, std::function<void(float)> set, float to,
                             float duration, Object* target = nullptr);
    /// Rounded to the nearest integer at every step.
    static TweenHandle Int(std::function<int()> get, std::function<void(int)> set, int to, float duration,
                           Object* target = nullptr);
    static TweenHandle Vector(std::function<Vector3()> get, std::function<void(const Vector3&)> set,
                              const Vector3& to, float duration, Object* target = nullptr);
    static TweenHandle Color(std::function<pw::Color()> get, std::function<void(const pw::Color&)> set,
                             const pw::Color& to, float duration, Object* target = nullptr);

    // Objects with a colour (`color()`, `SetColor`) or a fill amount (`fillAmount()`,
    // `SetFillAmount`): images, sprites, labels; and UI rectangles. Target: the object.
    template <class T>
    static TweenHandle Color(T& obj, const pw::Color& to, float duration) {
        Ref<T> r(&obj);
        return Color([r] { return r ? r->color() : pw::Color{}; },
                     [r](const pw::Color& c) {
                         if (T* p = r.get()) p->SetColor(c);
                     },
                     to, duration, &obj);
    }
    /// The colour's alpha only.
    template <class T>
    static TweenHandle Fade(T& obj, float alpha, float duration) {
        Ref<T> r(&obj);
        return Float([r] { return r ? r->color().a : 0.0f; },
                     [r](float a) {
                         if (T* p = r.get()) {
                             pw::Color c = p->color();
                             c.a = a;
                             p->SetColor(c);
                         }
                     },
                     alpha, duration, &obj);
    }
    template <class T>
    static TweenHandle FillAmount(T& obj, float to, float duration) {
        Ref<T> r(&obj);
        return Float([r] { return r ? r->fillAmount() : 0.0f; },
                     [r](float v) {
                         if (T* p = r.get()) p->SetFillAmount(v);
                     },
                     to, duration, &obj);
    }

    /// Anchored position of a UI rectangle (`anchoredPosition()`, `SetAnchoredPosition`).
    template <class T>
    static TweenHandle AnchorPos(T& rect, const Vector2& to, float duration) {
        Ref<T> r(&rect);
        return Vector([r] { return r ? Vector3(r->anchoredPosition(), 0) : Vector3(0); },
                      [r](const Vector3& v) {
                          if (T* p = r.get()) p->SetAnchoredPosition(Vector2(v));
                      },
                      Vector3(to, 0), duration, &rect);
    }

    /// Kills every tween whose target is `target` (exactly that object: a Transform, a game
    /// object, a component), sequence members included, stopping each where it stands; with
    /// `complete` each first jumps to its end and calls OnComplete. Returns how many.
    static int Kill(const Object* target, bool complete = false);
};

}  // namespace pw
