/*
 * Turns typed requests into tween records. A public function packs its end value into a Vector4
 * and supplies a getter and setter that convert to and from that form; Make stores them in a fresh
 * record of the engine's TweenManager, which does the stepping. Transform shortcuts take their
 * accessors from a table indexed by Channel, and a rotation shake also draws its swing offsets
 * here, before it runs.
 */
#include "platform/motion/Tween.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/math/RandomGenerator.h"
#include "platform/motion/TweenManager.h"

namespace pw {
namespace {

using Blend = TweenState::Blend;
using Getter = std::function<Vector4()>;
using Setter = std::function<void(const Vector4&)>;

TweenState& Make(Object* target, const Vector4& to, float duration, Blend blend, Getter get, Setter set) {
    // With asserts compiled out a negative duration becomes 0, and the tween then ends on the
    // first step past its delay.
    assert(duration >= 0 && "a tween's duration cannot be negative");
    TweenState& s = Engine::Get().tweens().Create(TweenState::Kind::Tweener);
    s.target = target;
    s.to = to;
    s.duration = std::max(duration, 0.0f);
    s.blend = blend;
    s.get = std::move(get);
    s.set = std::move(set);
    return s;
}

// The generation ties the handle to this use of the slot: Die raises it, so the handle stops
// matching.
TweenHandle HandleOf(const TweenState& s) { return {s.index, s.generation}; }

// A getter/setter tween without both is a caller's bug; in release it makes no tween.
bool Accessible(bool ok) {
    assert(ok && "a tween needs a getter and a setter");
    if (!ok) Log().error("tweens: a value tween needs a getter and a setter");
    return ok;
}

// What a transform shortcut reads and writes.
enum Channel : uint8_t { kLocalPosition, kPosition, kLocalRotation, kRotation, kLocalScale };
struct ChannelOps {
    Vector4 (*get)(const Transform&);
    void (*set)(Transform&, const Vector4&);
};
// Indexed by Channel, so the rows must keep the order of the enum. Vectors leave w at 0; rotations
// use all four components.
const ChannelOps kChannels[] = {
    {[](const Transform& t) { return Vector4(t.localPosition(), 0); },
     [](Transform& t, const Vector4& v) { t.SetLocalPosition(Vector3(v)); }},
    {[](const Transform& t) { return Vector4(t.position(), 0); },
     [](Transform& t, const Vector4& v) { t.SetPosition(Vector3(v)); }},
    {[](const Transform& t) { return TweenState::Pack(t.localRotation()); },
     [](Transform& t, const Vector4& v) { t.SetLocalRotation(TweenState::Unpack(v)); }},
    {[](const Transform& t) { return TweenState::Pack(t.rotation()); },
     [](Transform& t, const Vector4& v) { t.SetRotation(TweenState::Unpack(v)); }},
    {[](const Transform& t) { return Vector4(t.localScale(), 0); },
     [](Transform& t, const Vector4& v) { t.SetLocalScale(Vector3(v)); }},
};

TweenState& OnTransform(Transform& t, Channel c, const Vector4& to, float duration, Blend blend) {
    // The accessors hold a Ref rather than the reference itself, so once the Transform is gone the
    // getter gives zero and the setter does nothing.
    const Ref<Transform> r(&t);
    return Make(
        &t, to, duration, blend,
        [r, c] {
            const Transform* p = r.get();
            return p ? kChannels[c].get(*p) : Vector4(0);
        },
        [r, c](const Vector4& v) {
            if (Transform* p = r.get()) kChannels[c].set(*p, v);
        });
}

// Swing offsets of a rotation shake, in Euler degrees. Each swing turns back from the one before,
// give or take `randomness` degrees, in the space of the axes that have a strength (so a shake
// about one axis alternates sides); per axis it stays within its strength.
void BuildSwings(std::vector<Vector3>& out, float duration, const Vector3& strength, int vibrato,
                 float randomness, bool fadeOut, RandomGenerator& rng) {
    // Ten swings a second over 0.5 s give n = 5. The minimum of 2 leaves one real swing, because
    // the last entry stays zero to bring the shake back to rest.
    const int n = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    // Lists the axes in use: a strength of (0, 0, 15) gives axes[0] = 2 and active = 1, so the
    // first component of each direction goes to z.
    int axes[3], active = 0;
    for (int a = 0; a < 3; ++a)
        if (strength[a] != 0) axes[active++] = a;
    out.assign(static_cast<size_t>(n), Vector3(0));
    // Without strength the offsets stay zero and the tween just runs its time. Below this point
    // axes[0] is known to be set.
    if (active == 0) return;
    float angle = rng.Range(0.0f, 360.0f);
    for (int i = 0; i < n - 1; ++i) {
        // Half a turn plus jitter. With n = 5, strength (0, 0, 15), no randomness and a first
        // angle of 40, the directions on z are +1, -1, +1, -1; with the fade the offsets become
        // 15, -12, 9, -6 and the final 0.
        if (i > 0) angle += 180 + rng.Range(-randomness, randomness);
        const float tilt = glm::radians(rng.Range(-randomness, randomness));
        const float a = glm::radians(angle);
        // A direction in the plane of the first two axes, tilted towards the third.
        const Vector3 local(std::cos(a) * std::cos(tilt), std::sin(a), std::cos(a) * std::sin(tilt));
        Vector3 dir(0);
        for (int k = 0; k < active; ++k) dir[axes[k]] = local[k];
        // Dropping unused axes shortens the direction, so it is brought back to unit length. Near
        // zero, as with one axis and an angle of 90, dividing would blow up and the first active
        // axis is taken instead.
        const float len = glm::length(dir);
        if (len < 1e-6f)
            dir[axes[0]] = 1;
        else
            dir /= len;
        const float fade = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(n) : 1;
        // Multiplied per component: no part of a unit vector exceeds 1, so each axis stays within
        // its strength.
        out[static_cast<size_t>(i)] = dir * strength * fade;
    }
}

}  // namespace

TweenHandle Tween::LocalMove(Transform& t, const Vector3& to, float duration) {
    return HandleOf(OnTransform(t, kLocalPosition, Vector4(to, 0), duration, Blend::Lerp));
}

TweenHandle Tween::Move(Transform& t, const Vector3& to, float duration) {
    return HandleOf(OnTransform(t, kPosition, Vector4(to, 0), duration, Blend::Lerp));
}

TweenHandle Tween::LocalRotate(Transform& t, const Quaternion& to, float duration) {
    // Normalized here because Slerp works on unit quaternions and the last step writes this value
    // to the transform unchanged.
    return HandleOf(
        OnTransform(t, kLocalRotation, TweenState::Pack(glm::normalize(to)), duration, Blend::Slerp));
}

TweenHandle Tween::LocalRotate(Transform& t, const Vector3& eulerTo, float duration) {
    return LocalRotate(t, Euler(eulerTo), duration);
}

TweenHandle Tween::Rotate(Transform& t, const Quaternion& to, float duration) {
    return HandleOf(OnTransform(t, kRotation, TweenState::Pack(glm::normalize(to)), duration, Blend::Slerp));
}

TweenHandle Tween::Rotate(Transform& t, const Vector3& eulerTo, float duration) {
    return Rotate(t, Euler(eulerTo), duration);
}

TweenHandle Tween::Scale(Transform& t, const Vector3& to, float duration) {
    return HandleOf(OnTransform(t, kLocalScale, Vector4(to, 0), duration, Blend::Lerp));
}

TweenHandle Tween::Scale(Transform& t, float to, float duration) { return Scale(t, Vector3(to), duration); }

TweenHandle Tween::ShakeRotation(Transform& t, float duration, const Vector3& strength, int vibrato,
                                 float randomness, bool fadeOut) {
    // The zero end value is never applied: Apply brings a shake back to its captured start
    // rotation.
    TweenState& s = OnTransform(t, kLocalRotation, Vector4(0), duration, Blend::Shake);
    s.ease = Ease::InOutSine;
    // Uses the duration stored in the record, which Make has already clamped, so the swing count
    // agrees with the time the tween runs.
    BuildSwings(s.swings, s.duration, strength, vibrato, randomness, fadeOut, Engine::Get().random());
    return HandleOf(s);
}

TweenHandle Tween::Float(std::function<float()> get, std::function<void(float)> set, float to, float duration,
                         Object* target) {
    // Checked before Make, so a refused call takes no slot and returns an empty handle.
    if (!Accessible(get && set)) return {};
    return HandleOf(Make(
        target, Vector4(to, 0, 0, 0), duration, Blend::Lerp,
        [g = std::move(get)] { return Vector4(g(), 0, 0, 0); },
        [s = std::move(set)](const Vector4& v) { s(v.x); }));
}

// Interpolates in floats and rounds with lround, halves away from zero: from 0 to 5, a curve value
// of 0.5 gives 2.5, which is set as 3.
TweenHandle Tween::Int(std::function<int()> get, std::function<void(int)> set, int to, float duration,
                       Object* target) {
    if (!Accessible(get && set)) return {};
    return HandleOf(Make(
        target, Vector4(static_cast<float>(to), 0, 0, 0), duration, Blend::Lerp,
        [g = std::move(get)] { return Vector4(static_cast<float>(g()), 0, 0, 0); },
        [s = std::move(set)](const Vector4& v) { s(static_cast<int>(std::lround(v.x))); }));
}

TweenHandle Tween::Vector(std::function<Vector3()> get, std::function<void(const Vector3&)> set,
                          const Vector3& to, float duration, Object* target) {
    if (!Accessible(get && set)) return {};
    return HandleOf(Make(
        target, Vector4(to, 0), duration, Blend::Lerp, [g = std::move(get)] { return Vector4(g(), 0); },
        [s = std::move(set)](const Vector4& v) { s(Vector3(v)); }));
}

TweenHandle Tween::Color(std::function<pw::Color()> get, std::function<void(const pw::Color&)> set,
                         const pw::Color& to, float duration, Object* target) {
    if (!Accessible(get && set)) return {};
    return HandleOf(Make(
        target, to.vec(), duration, Blend::Lerp, [g = std::move(get)] { return g().vec(); },
        [s = std::move(set)](const Vector4& v) { s(pw::Color::FromVec(v)); }));
}

int Tween::Kill(const Object* target, bool complete) {
    // Without an engine there are no tweens, so the answer is 0; this lets destructors call it
    // after the engine has gone.
    return Engine::Exists() ? Engine::Get().tweens().KillTarget(target, complete) : 0;
}

}  // namespace pw
