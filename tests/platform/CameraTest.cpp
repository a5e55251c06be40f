// Camera: screen points to rays and back (pixels from the top left), the renderer's matrices, and
// which camera is the main one.
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"

using namespace pw;

namespace {

// Each axis is held to eps on its own, so the distance between the two points may be slightly more
// than eps.
void ExpectNear(const Vector3& a, const Vector3& b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Poses one camera on a 1080 by 1920 screen. The engine is a member, so it exists before the
// constructor body creates objects in it. The tilt on all three axes keeps a test from passing
// through an accidental alignment with the world axes.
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
    Camera* cam;
};

TEST_F(CameraTest, CentrePixelLooksAlongTheCameraForward) {
    const Transform& t = cam->transform();
    // Half of 1080 by 1920, the exact centre.
    const Ray r = cam->ScreenPointToRay({540, 960});
    ExpectNear(r.direction, t.forward(), 1e-5f);
    // A ray starts on the near plane, not at the camera's own position.
    ExpectNear(r.origin, t.position() + t.forward() * cam->nearClipPlane(), 1e-5f);
}

TEST_F(CameraTest, ScreenPointsAndWorldPointsRoundTrip) {
    const Transform& t = cam->transform();
    const Vector3 points[] = {{0, 0, 0}, {3, -1, 4}, {-5, 2, 10}, {1, 6, 30}};
    for (const Vector3& p : points) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y << "," << p.z);
        const Vector3 s = cam->WorldToScreenPoint(p);
        // The z of a screen point is depth along the camera's forward axis, not the straight
        // distance to the point. ScreenToWorldPoint needs that depth to undo the projection.
        EXPECT_NEAR(s.z, glm::dot(p - t.position(), t.forward()), 1e-4f);
        ExpectNear(cam->ScreenToWorldPoint(s), p, 1e-3f);
        // The ray through that pixel passes through the point.
        const Ray r = cam->ScreenPointToRay({s.x, s.y});
        const Vector3 toP = p - r.origin;
        // Drops p onto the ray and expects to land on p again, which holds only if the ray passes
        // through it. The dot product is a length only because the direction is a unit vector.
        ExpectNear(r.origin + r.direction * glm::dot(toP, r.direction), p, 1e-3f);
    }
}

TEST_F(CameraTest, PixelsCountFromTheTopLeftAndMatchTheRenderersProjection) {
    const Transform& t = cam->transform();
    // Ten units ahead, two up and one to the left, so both pixel coordinates must fall below the
    // centre's.
    const Vector3 upLeft = t.position() + t.forward() * 10.0f + t.up() * 2.0f - t.right() * 1.0f;
    const Vector3 s = cam->WorldToScreenPoint(upLeft);
    EXPECT_LT(s.x, 540);
    EXPECT_LT(s.y, 960);
    // Corners of the screen lie at the edges of the vertical field of view.
    const Ray top = cam->ScreenPointToRay({540, 0});
    // The top middle pixel is half of the 50 degree field away from forward.
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(top.direction, t.forward()))), 25.0f, 1e-3f);
    EXPECT_GT(glm::dot(top.direction, t.up()), 0);

    const glm::vec4 clip = cam->projectionMatrix() * cam->viewMatrix() * glm::vec4(upLeft, 1);
    const Vector3 ndc = Vector3(clip) / clip.w;
    EXPECT_NEAR((ndc.x + 1) * 0.5f * 1080, s.x, 1e-2f);
    // The y axis flips, since clip space counts upwards and pixels count down. Here ndc.y is 0.2 /
    // tan(25°), about 0.429, which gives a pixel row near 548.
    EXPECT_NEAR((1 - ndc.y) * 0.5f * 1920, s.y, 1e-2f);
    EXPECT_GT(ndc.z, -1);
    EXPECT_LT(ndc.z, 1);
}

TEST_F(CameraTest, MainIsTheFirstLiveTaggedCameraElseAnyLiveCamera) {
    EXPECT_EQ(Camera::main(), cam);  // untagged, but the only one
    GameObject* other = GameObject::Create("other");
    auto* tagged = other->AddComponent<Camera>();
    other->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    // A disabled component loses its claim even though its object keeps the tag.
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), cam);
    cam->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
