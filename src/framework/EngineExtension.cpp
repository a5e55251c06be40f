/*
 * Works on engine objects passed in by the caller and keeps no state of its own: it poses or
 * restarts animations, pushes bodies, switches particle systems, matches alpha across a button and
 * does small geometry. File-local helpers carry the shared rules. SafeNormalize gives zero for a
 * vector without direction, so the pushes and the line projection need no check of their own, and
 * InverseLerp does the clamping for the Remap forms. DefaultState guards both animation methods,
 * which return early when it yields null.
 */
#include "framework/EngineExtension.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "framework/TransformExtension.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/motion/Animation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace pw {

namespace {

// Unit vector along `v`, or zero for a vector too short to have a direction.
template <class V>
V SafeNormalize(const V& v) {
    const float len = glm::length(v);
    // The threshold avoids dividing by a zero or tiny length, which would give infinite or
    // unreliable components.
    return len > 1e-5f ? v / len : V(0);
}

// Where `v` lies between `a` and `b`, clamped to 0..1; 0 when the bounds are equal.
float InverseLerp(float a, float b, float v) {
    // Equal bounds would divide by zero. Reversed bounds work: a = 10, b = 0, v = 2.5 gives -7.5 /
    // -10 = 0.75.
    return a == b ? 0 : std::clamp((v - a) / (b - a), 0.0f, 1.0f);
}

// A non-null result also means `anim.clip()` is set, which PlayFromStart relies on when it reads
// the clip's name.
AnimationState* DefaultState(Animation& anim) {
    AnimationState* state = anim.clip() ? anim.GetState(anim.clip()->name) : nullptr;
    if (!state) Log().warn("Animation '{}' has no default clip", anim.gameObject().name());
    return state;
}

template <class G>
void SetGraphicsAlpha(GameObject& root, float alpha) {
    std::vector<G*> graphics;
    root.GetComponentsInChildren<G>(graphics);
    for (G* g : graphics) g->SetColor(EngineExtension::SetAlpha(g->color(), alpha));
}

}  // namespace

void EngineExtension::MoveToNormalizedTime(Animation& anim, float t) {
    AnimationState* state = DefaultState(anim);
    if (!state) return;
    // The order matters: the time is set first, and Sample runs between Play and Stop so that the
    // pose is applied within this call.
    state->SetNormalizedTime(t);
    anim.Play();
    anim.Sample();
    anim.Stop();
}

void EngineExtension::PlayFromStart(Animation& anim) {
    AnimationState* state = DefaultState(anim);
    if (!state) return;
    anim.SetEnabled(false);
    anim.SetEnabled(true);
    anim.Stop();
    // Rewinding comes after Stop and before Play, so playback begins from time 0.
    state->SetNormalizedTime(0);
    anim.Play(anim.clip()->name);
}

void EngineExtension::SetWidth(SpriteRenderer& sprite, float w) { sprite.SetSize({w, sprite.size().y}); }

void EngineExtension::AddExplosionForce1(Rigidbody2D& rb, float explosionForce, Vector2 explosionPosition,
                                         float /*explosionRadius*/, float upwardsModifier, ForceMode2D mode) {
    Vector2 dir = rb.position() - explosionPosition;
    // Measured before the modifier is added, so the modifier turns the push without changing its
    // strength. At distance 0.25 a force of 8 gives 8 * 0.75 = 6.
    const float distance = glm::length(dir);
    if (upwardsModifier != 0) dir.y += upwardsModifier;
    dir = SafeNormalize(dir);
    const float force = explosionForce * std::clamp(1 - distance, 0.0f, 1.0f);
    rb.AddForce(dir * force, mode);
}

void EngineExtension::AddExplosionForce(Rigidbody2D& body, float explosionForce, Vector2 explosionPosition,
                                        float explosionRadius, float upliftModifier) {
    // Keeps the divisions by the radius below from meeting zero or flipping sign.
    if (explosionRadius <= 0) return;
    const Vector2 dir = body.position() - explosionPosition;
    // With radius 4 and distance 3 a quarter of the force remains; at distance 6 the raw value is
    // -0.5 and becomes 0.
    const float wearoff = std::max(0.0f, 1 - glm::length(dir) / explosionRadius);
    body.AddForce(SafeNormalize(dir) * explosionForce * wearoff);
    if (upliftModifier != 0) {
        const float upliftWearoff = 1 - upliftModifier / explosionRadius;
        body.AddForce(Vector2(0, 1) * explosionForce * upliftWearoff);
    }
}

void EngineExtension::AddExplosionForce(Rigidbody& rig, const Vector3& pos, const ExplosionForce& ef) {
    // The nearest point of the body decides both the fall-off and the direction, so a long plank is
    // pushed as hard as its near end deserves.
    Vector3 nearest = rig.transform().position();
    std::vector<Collider*> colliders;
    rig.gameObject().GetComponentsInChildren<Collider>(colliders);
    float best = std::numeric_limits<float>::infinity();
    for (Collider* c : colliders) {
        // Colliders further down the tree may belong to another body, and those must not decide
        // the nearest point.
        if (c->attachedRigidbody() != &rig) continue;
        const Vector3 p = c->ClosestPoint(pos);
        if (const float d = glm::length(p - pos); d < best) best = d, nearest = p;
    }
    const float distance = glm::length(nearest - pos);
    if (ef.explosionRadius > 0 && distance > ef.explosionRadius) return;
    const float falloff = ef.explosionRadius > 0 ? 1 - distance / ef.explosionRadius : 1;
    // Lowering the centre tilts the push upwards: with `pos` at the origin, modifier 1 and nearest
    // point (1, 0, 0), the direction is (1, 1, 0) normalised. The fall-off still uses the distance
    // to `pos`.
    const Vector3 centre = pos - Vector3(0, ef.upwardsModifier, 0);
    rig.AddForce(SafeNormalize(nearest - centre) * ef.explosionForce * falloff, ForceMode::Force);
}

Vector2 EngineExtension::Rotate(Vector2 v, float degrees) {
    const float r = glm::radians(degrees);
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

void EngineExtension::PlayParticle(Transform& trans) {
    for (int i = 0; i < trans.childCount(); ++i)
        if (auto* ps = trans.GetChild(i)->gameObject().GetComponent<ParticleSystem>()) ps->Play();
}

void EngineExtension::StopParticle(Transform& trans) {
    for (int i = 0; i < trans.childCount(); ++i)
        if (auto* ps = trans.GetChild(i)->gameObject().GetComponent<ParticleSystem>()) ps->Stop();
}

void EngineExtension::ScaleParticle(Transform& trans, float scale) {
    for (Transform* t : TransformExtension::GetAllChildren(trans))
        if (t->gameObject().GetComponent<ParticleSystem>()) t->SetLocalScale(t->localScale() * scale);
}

void EngineExtension::SetInteractableColor(Button& button) {
    // The cast also yields null when the target graphic is null, so that case leaves the button
    // unchanged too.
    const auto* image = dynamic_cast<const Image*>(button.targetGraphic());
    if (!image) return;
    const float alpha = image->color().a;
    SetGraphicsAlpha<Image>(button.gameObject(), alpha);
    SetGraphicsAlpha<Text>(button.gameObject(), alpha);
}

bool EngineExtension::Intersects(const Rect& r1, const Rect& r2, Rect& area) {
    // The overlap runs from the larger minimum to the smaller maximum: spans 0..4 and 3..6 give
    // 3..4, while 0..4 and 4..6 give 4..4, which the strict comparison rejects.
    const glm::vec2 lo = glm::max(r1.min(), r2.min());
    const glm::vec2 hi = glm::min(r1.max(), r2.max());
    if (lo.x < hi.x && lo.y < hi.y) {
        area = Rect::MinMax(lo, hi);
        return true;
    }
    area = Rect{};
    return false;
}

Vector3 EngineExtension::FindNearestPointOnLine(const Vector3& point, const Vector3& origin,
                                                const Vector3& direction) {
    // A unit direction makes the dot product a length along the line: point (3, 4, 0), origin zero
    // and direction (2, 0, 0) give 3 and so (3, 0, 0). The line is unbounded both ways.
    const Vector3 dir = SafeNormalize(direction);
    return origin + dir * glm::dot(point - origin, dir);
}

float EngineExtension::Remap(float v, float fromMin, float fromMax, float toMin, float toMax) {
    // Remapping 5 from 0..10 to 100..200 gives 100 + 100 * 0.5 = 150.
    return toMin + (toMax - toMin) * InverseLerp(fromMin, fromMax, v);
}

Vector3 EngineExtension::Remap(float v, float fromMin, float fromMax, const Vector3& toMin,
                               const Vector3& toMax) {
    return toMin + (toMax - toMin) * InverseLerp(fromMin, fromMax, v);
}

bool EngineExtension::IsInLayerMask(const GameObject& obj, int layerMask) {
    const int layer = obj.layer();
    // Shifting a 32-bit value by a negative count or by 32 and more is undefined, so such layers
    // are refused first.
    if (layer < 0 || layer > 31) return false;
    // Mask 10 (binary 1010) holds layers 1 and 3: 10 >> 3 = 1 has its lowest bit set, 10 >> 2 = 2
    // does not.
    return (static_cast<uint32_t>(layerMask) >> layer) & 1u;
}

}  // namespace pw
