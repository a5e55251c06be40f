#pragma once
// A perspective camera. It looks along its object's local +z with +y up (left-handed world); its
// transform's scale is ignored. Screen points are pixels with the origin at the TOP LEFT and y
// pointing down, as the input and the console report them; the screen is Input::screenSize().
#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/math/Ray.h"

namespace pw {

class Camera final : public ComponentOf<Camera> {
public:
    /// The first active and enabled camera whose object is tagged "MainCamera", else the first active
    /// and enabled camera (scene order, depth first), else null.
    static Camera* main();

    /// Vertical field of view in degrees (default 60).
    float fieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees) { m_fieldOfView = degrees; }
    /// Width over height at which fieldOfView is meant (0, the default: always). On a screen
    /// narrower than this the vertical view widens so the horizontal view stays the one at this
    /// aspect: a tall phone shows more above and below instead of cutting the sides.
    float fitAspect() const { return m_fitAspect; }
    void SetFitAspect(float aspect) { m_fitAspect = aspect; }
    /// Widens the view by this factor on every screen (1, the default: none), leaving a margin
    /// around what fieldOfView frames.
    float viewMargin() const { return m_viewMargin; }
    void SetViewMargin(float factor) { m_viewMargin = factor; }
    /// On a screen wider than tall, the picture rises by this fraction of the screen's height (0, the
    /// default: none), leaving the bottom strip a landscape phone gives to a banner to the scene's
    /// floor. Taps and projections follow the raised picture.
    float landscapeLift() const { return m_landscapeLift; }
    void SetLandscapeLift(float fraction) { m_landscapeLift = fraction; }
    /// The vertical field of view in degrees drawn on the current screen (fieldOfView widened for
    /// fitAspect and viewMargin).
    float effectiveFieldOfView() const;
    float nearClipPlane() const { return m_near; }
    void SetNearClipPlane(float d) { m_near = d; }
    float farClipPlane() const { return m_far; }
    void SetFarClipPlane(float d) { m_far = d; }
    /// Colour the frame is cleared to.
    const Color& backgroundColor() const { return m_background; }
    void SetBackgroundColor(const Color& c) { m_background = c; }

    /// Width over height of the screen (1 when the screen has no height).
    float aspect() const;
    Vector2 pixelSize() const;

    /// Ray from the near plane through the pixel `screen`, direction unit length.
    Ray ScreenPointToRay(const Vector2& screen) const;
    /// (x, y) pixel of a world point and z its depth in front of the camera (world units along the
    /// view). Points behind the camera (z < 0) come out mirrored.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    /// Inverse of WorldToScreenPoint: the world point at pixel (x, y) and depth z.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;

    /// World-to-view matrix for the renderer (the inverse of the camera's unscaled world matrix).
    Matrix4 viewMatrix() const;
    /// Projection for the renderer: GL clip space, mirroring z as the camera looks along +z.
    Matrix4 projectionMatrix() const;

private:
    // Camera-space point (x right, y up, z forward) of pixel `screen` at depth `depth`.
    Vector3 ViewPoint(const Vector2& screen, float depth) const;
    // How far the picture is raised, in normalised device units (0 on portrait screens).
    float LiftNdc() const;
    // tan of half the effective field of view, for the aspect `a`: every touch ray and screen point
    // needs it, and its tan and atan cost more than the rest of either. Kept with the inputs it was
    // worked out from, so it is the same float as working it out again.
    float TanHalfFov(float a) const;

    struct TanHalf {
        float fieldOfView = -1, aspect = 0, viewMargin = 0, fitAspect = 0, value = 0;
    };
    mutable TanHalf m_tanHalf;

    float m_fieldOfView = 60;
    float m_fitAspect = 0;
    float m_viewMargin = 1;
    float m_landscapeLift = 0;
    float m_near = 0.3f;
    float m_far = 1000;
    Color m_background{0.19f, 0.30f, 0.47f, 1};
};

}  // namespace pw
