#pragma once
// Small operations on engine types: vectors, animations, particles, 2-D and 3-D bodies, UI colours
// and rectangles, layers.
#include "framework/ExplosionForce.h"
#include "platform/math/Math.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Rect.h"

namespace pw {

class Animation;
class Button;
class GameObject;
class Rigidbody;
class SpriteRenderer;
class Transform;

class EngineExtension {
public:
    /// Component-wise product (a.x·b.x, a.y·b.y, a.z·b.z).
    static Vector3 Multiply(const Vector3& a, const Vector3& b) { return a * b; }

    /// Leaves the object posed at fraction `t` (0 start, 1 end) of the default clip, not playing:
    /// moves the default clip's state there, plays, samples at once and stops. Logged and ignored
    /// without a default clip.
    static void MoveToNormalizedTime(Animation& anim, float t);
    /// Restarts the default clip: switches the component off and on, stops, rewinds the default
    /// clip's state to 0 and plays it by name.
    static void PlayFromStart(Animation& anim);

    /// Sets the width of the sprite renderer's size, keeping its height.
    static void SetWidth(SpriteRenderer& sprite, float w);

    /// Pushes a 2-D body away from `explosionPosition`: along the normalised direction from the point
    /// to the body (`upwardsModifier`, when not 0, added to its y before normalising), with a force
    /// falling linearly from `explosionForce` at distance 0 to nothing at distance 1 and beyond.
    /// `explosionRadius` is not used. Without a direction (the body at the point, no modifier) nothing
    /// is pushed.
    static void AddExplosionForce1(Rigidbody2D& rb, float explosionForce, Vector2 explosionPosition,
                                   float explosionRadius, float upwardsModifier = 0,
                                   ForceMode2D mode = ForceMode2D::Force);
    /// Pushes a 2-D body away from `explosionPosition` with (1 - distance/`explosionRadius`) ·
    /// `explosionForce` (never below 0: bodies beyond the radius are not pulled in) and, when
    /// `upliftModifier` is not 0, adds (1 - `upliftModifier`/`explosionRadius`) · `explosionForce`
    /// straight up. A radius <= 0 pushes nothing.
    static void AddExplosionForce(Rigidbody2D& body, float explosionForce, Vector2 explosionPosition,
                                  float explosionRadius, float upliftModifier = 0);
    /// The 3-D explosion push with `ef`'s force, radius and upward modifier at `pos`: along the
    /// direction from the centre (lowered by the modifier) to the nearest point of the body's
    /// colliders (its position without colliders), falling linearly to nothing at the radius (a radius
    /// of 0: full force everywhere). The force acts on the centre of mass (no spin).
    static void AddExplosionForce(Rigidbody& rig, const Vector3& pos, const ExplosionForce& ef);

    /// `v` turned counter-clockwise by `degrees`.
    static Vector2 Rotate(Vector2 v, float degrees);
    /// (v.x, v.z).
    static Vector2 XZ(const Vector3& v) { return {v.x, v.z}; }
    // Copies of a vector with components replaced, or z increased.
    static Vector3 UpdateX(Vector3 v, float x) { return v.x = x, v; }
    static Vector3 UpdateY(Vector3 v, float y) { return v.y = y, v; }
    static Vector3 UpdateZ(Vector3 v, float z) { return v.z = z, v; }
    static Vector3 UpdateXZ(Vector3 v, float x, float z) { return v.x = x, v.z = z, v; }
    static Vector3 AddZ(Vector3 v, float z) { return v.z += z, v; }

    /// Plays the particle system of every direct child that has one.
    static void PlayParticle(Transform& trans);
    /// Stops the particle system of every direct child that has one.
    static void StopParticle(Transform& trans);
    /// Multiplies the local scale of every object with a particle system, `trans` and everything
    /// under it included, by `scale`.
    static void ScaleParticle(Transform& trans, float scale);

    /// `c` with alpha `a`.
    static Color SetAlpha(Color c, float a) { return c.a = a, c; }
    /// When the button's target graphic is an image: gives every active image and text label under
    /// the button (itself included) that image's alpha.
    static void SetInteractableColor(Button& button);

    /// True when the rectangles overlap (touching edges do not count), with `area` set to the overlap;
    /// otherwise false with `area` the empty rectangle at the origin.
    static bool Intersects(const Rect& r1, const Rect& r2, Rect& area);
    /// The projection of `point` on the line through `origin` along `direction` (`origin` when the
    /// direction is zero).
    static Vector3 FindNearestPointOnLine(const Vector3& point, const Vector3& origin,
                                          const Vector3& direction);

    /// From toMin to toMax at the place of `v` between fromMin and fromMax, clamped to the ends
    /// (toMin when fromMin equals fromMax).
    static float Remap(float v, float fromMin, float fromMax, float toMin, float toMax);
    static Vector3 Remap(float v, float fromMin, float fromMax, const Vector3& toMin, const Vector3& toMax);
    /// The bounds come from `m` as (fromMin, fromMax, toMin, toMax).
    static float Remap(float v, const Vector4& m) { return Remap(v, m.x, m.y, m.z, m.w); }

    /// True when the bit of `obj`'s layer (0 to 31) is set in `layerMask`.
    static bool IsInLayerMask(const GameObject& obj, int layerMask);
};

}  // namespace pw
