// Camera: screen points to rays and back (pixels from the top left), the renderer's matrices, and
// which camera is the main one.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"

using namespace pw;

namespace {

// Compares axis by axis, so a failure names the component that is off.
void ExpectNear(const Vector3& a, const Vector3& b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// One camera, tilted on all three axes, in an engine whose screen starts in portrait. Tests that
// change the screen size do so through this engine's input, which the camera follows without being
// told.
class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        engine.input().SetScreenSize({1080, 1920});
        GameObject* go = GameObject::Create("cam");
        go->transform().SetPosition({1, 6, -8});
        go->transform().SetEulerAngles({35, -20, 5});
        go->transform().SetLocalScale({2, 2, 2});  // ignored by the camera
        cam = go->AddComponent<Camera>();
        cam->SetFieldOfView(50);
    }
    Engine engine;
    // Not deleted here, as the component belongs to its game object.
    Camera* cam;
};

TEST_F(CameraTest, CentrePixelLooksAlongTheCameraForward) {
    const Transform& t = cam->transform();
    const Ray r = cam->ScreenPointToRay({540, 960});
    ExpectNear(r.direction, t.forward(), 1e-5f);
    // The origin lies ahead of the camera by the near clip distance.
    ExpectNear(r.origin, t.position() + t.forward() * cam->nearClipPlane(), 1e-5f);
}

TEST_F(CameraTest, ScreenPointsAndWorldPointsRoundTrip) {
    const Transform& t = cam->transform();
    const Vector3 points[] = {{0, 0, 0}, {3, -1, 4}, {-5, 2, 10}, {1, 6, 30}};
    for (const Vector3& p : points) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y << "," << p.z);
        const Vector3 s = cam->WorldToScreenPoint(p);
        // Depth is measured along forward, so points at equal depth share the same z wherever they
        // are on the screen.
        EXPECT_NEAR(s.z, glm::dot(p - t.position(), t.forward()), 1e-4f);
        ExpectNear(cam->ScreenToWorldPoint(s), p, 1e-3f);
        // The ray through that pixel passes through the point.
        const Ray r = cam->ScreenPointToRay({s.x, s.y});
        const Vector3 toP = p - r.origin;
        // The nearest point of the ray to p must be p itself. The ray's direction has to be of
        // unit length for this projection to be right.
        ExpectNear(r.origin + r.direction * glm::dot(toP, r.direction), p, 1e-3f);
    }
}

TEST_F(CameraTest, PixelsCountFromTheTopLeftAndMatchTheRenderersProjection) {
    const Transform& t = cam->transform();
    // Offsets along the camera's own axes, so the expected side of the centre is known despite the
    // tilt.
    const Vector3 upLeft = t.position() + t.forward() * 10.0f + t.up() * 2.0f - t.right() * 1.0f;
    const Vector3 s = cam->WorldToScreenPoint(upLeft);
    EXPECT_LT(s.x, 540);
    EXPECT_LT(s.y, 960);
    // Corners of the screen lie at the edges of the vertical field of view.
    const Ray top = cam->ScreenPointToRay({540, 0});
    // Half of the fixture's 50 degrees, since the field of view is the full vertical angle.
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(top.direction, t.forward()))), 25.0f, 1e-3f);
    EXPECT_GT(glm::dot(top.direction, t.up()), 0);

    const glm::vec4 clip = cam->projectionMatrix() * cam->viewMatrix() * glm::vec4(upLeft, 1);
    const Vector3 ndc = Vector3(clip) / clip.w;
    // Maps -1..1 to 0..1080. With ndc.x at about -0.381 the column is near 334, left of the
    // centre.
    EXPECT_NEAR((ndc.x + 1) * 0.5f * 1080, s.x, 1e-2f);
    EXPECT_NEAR((1 - ndc.y) * 0.5f * 1920, s.y, 1e-2f);
    // Strictly between the near and far planes, with depth running from -1 to 1.
    EXPECT_GT(ndc.z, -1);
    EXPECT_LT(ndc.z, 1);
}

TEST_F(CameraTest, ALandscapeLiftRaisesThePictureAndTapsFollowIt) {
    const Transform& t = cam->transform();
    const Vector3 p = t.position() + t.forward() * 10.0f + t.up() * 1.0f - t.right() * 2.0f;
    // The screen turns to landscape before the first measurement, so the lift is the sole
    // difference between the two points.
    engine.input().SetScreenSize({1920, 1080});
    const Vector3 flat = cam->WorldToScreenPoint(p);
    cam->SetLandscapeLift(0.1f);
    const Vector3 lifted = cam->WorldToScreenPoint(p);
    EXPECT_NEAR(lifted.x, flat.x, 1e-3f);
    // 0.1 * 1080 = 108 pixels, subtracted because y grows downwards.
    EXPECT_NEAR(lifted.y, flat.y - 108, 1e-2f);  // a tenth of the height higher on the screen
    // The renderer draws it where the taps find it.
    const glm::vec4 clip = cam->projectionMatrix() * cam->viewMatrix() * glm::vec4(p, 1);
    EXPECT_NEAR((1 - clip.y / clip.w) * 0.5f * 1080, lifted.y, 1e-2f);
    const Ray r = cam->ScreenPointToRay({lifted.x, lifted.y});
    // Ray and inverse projection must both undo the lift, or a tap would land below or above the
    // object drawn there.
    ExpectNear(r.origin + r.direction * glm::dot(p - r.origin, r.direction), p, 1e-3f);
    ExpectNear(cam->ScreenToWorldPoint(lifted), p, 1e-3f);
    // Portrait screens keep the picture where it was.
    engine.input().SetScreenSize({1080, 1920});
    // The lift is still 0.1 at this point, and clearing it afterwards must not move the point.
    const Vector3 portrait = cam->WorldToScreenPoint(p);
    cam->SetLandscapeLift(0);
    ExpectNear(cam->WorldToScreenPoint(p), portrait, 1e-4f);
}

TEST_F(CameraTest, ARayFollowsEveryChangeOfTheViewAsAFreshCameraWould) {
    // The camera keeps the view's spread between rays: each change must still reach the next ray.
    GameObject* other = GameObject::Create("fresh");
    other->transform().SetPosition({1, 6, -8});  // posed as the fixture's camera
    other->transform().SetEulerAngles({35, -20, 5});
    Camera* fresh = other->AddComponent<Camera>();
    // Well away from the centre, whose ray stays on the forward axis whatever the field of view.
    const Vector2 pixel{100, 300};
    // Each case changes either the camera or the screen, and an empty `screen` is skipped. The
    // changes pile up: the screen size case still runs with the field of view, margin and aspect
    // set before it.
    const struct {
        const char* what;
        std::function<void(Camera&)> change;
        std::function<void()> screen;
    } cases[] = {
        {"field of view", [](Camera& c) { c.SetFieldOfView(70); }, {}},
        {"view margin", [](Camera& c) { c.SetViewMargin(1.3f); }, {}},
        {"fitted aspect", [](Camera& c) { c.SetFitAspect(0.75f); }, {}},
        {"screen size", [](Camera&) {},
         [&] {
             engine.input().SetScreenSize({1080, 2400});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Asking for a ray before the change makes the camera work out its spread for the old
        // settings, so a value kept too long would show up in the next ray.
        const Vector3 before = cam->ScreenPointToRay(pixel).direction;
        c.change(*cam);
        if (c.screen) c.screen();
        // All three settings are copied every time, because earlier cases stay in force. The
        // screen size needs no copy, as both cameras read it from the same engine.
        fresh->SetFieldOfView(cam->fieldOfView());
        fresh->SetViewMargin(cam->viewMargin());
        fresh->SetFitAspect(cam->fitAspect());
        const Vector3 after = cam->ScreenPointToRay(pixel).direction;
        // Guards the comparison below: a change that did not move the ray would prove nothing.
        EXPECT_GT(glm::length(after - before), 1e-3f);
        // Exact equality is fair here, since both cameras have the same pose and settings and
        // should do the same arithmetic.
        EXPECT_EQ(after, fresh->ScreenPointToRay(pixel).direction);
        EXPECT_EQ(cam->WorldToScreenPoint({0, 0, 0}), fresh->WorldToScreenPoint({0, 0, 0}));
    }
}

TEST_F(CameraTest, MainIsTheFirstLiveTaggedCameraElseAnyLiveCamera) {
    EXPECT_EQ(Camera::main(), cam);  // untagged, but the only one
    GameObject* other = GameObject::Create("other");
    auto* tagged = other->AddComponent<Camera>();
    other->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    // The tag alone is not enough: with this component disabled, the choice falls back to the
    // untagged camera.
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), cam);
    cam->gameObject().SetActive(false);
    // With one camera disabled and the other on an inactive object, none is live and the answer is
    // null.
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
