// Physics world: ray casts over box colliders, ownership of colliders by bodies, transform sync,
// simulation of dynamic and kinematic bodies, planes and closest points.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Plane.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

using namespace pw;

namespace {

constexpr float kEps = 1e-4f;

void ExpectNear(const Vector3& a, const Vector3& b, float eps = kEps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class PhysicsTest : public ::testing::Test {
protected:
    // A unit box collider on a new object at `pos`.
    static BoxCollider* Box(const char* name, const Vector3& pos, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform().SetPosition(pos);
        return go->AddComponent<BoxCollider>();
    }
    // Hits of a ray straight down from (x, 10, z).
    int Down(float x = 0, float z = 0, float maxDistance = Physics::kInfinity) {
        return Physics::RaycastNonAlloc({{x, 10, z}, {0, -1, 0}}, hits, 8, maxDistance);
    }

    Engine engine;
    RaycastHit hits[8];
};

TEST_F(PhysicsTest, RayThroughStackedBoxesReportsEveryHitNearestFirst) {
    BoxCollider* low = Box("low", {0, 0, 0});
    BoxCollider* mid = Box("mid", {0, 2, 0});
    BoxCollider* top = Box("top", {0, 4, 0});
    Box("aside", {3, 2, 0});

    ASSERT_EQ(Down(), 3);
    const BoxCollider* expected[] = {top, mid, low};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(hits[i].collider, expected[i]);
        EXPECT_EQ(hits[i].transform, &expected[i]->transform());
        EXPECT_EQ(hits[i].gameObject(), &expected[i]->gameObject());
        EXPECT_EQ(hits[i].rigidbody, nullptr);
        EXPECT_NEAR(hits[i].distance, 5.5f + 2 * i, kEps);
        ExpectNear(hits[i].point, {0, 4.5f - 2 * i, 0});
        ExpectNear(hits[i].normal, {0, 1, 0});
    }

    // A small buffer keeps the nearest; a limit drops the far ones; Raycast gives the nearest.
    EXPECT_EQ(Physics::RaycastNonAlloc({{0, 10, 0}, {0, -1, 0}}, hits, 2), 2);
    EXPECT_EQ(hits[1].collider, mid);
    EXPECT_EQ(Down(0, 0, 8.0f), 2);
    RaycastHit nearest;
    ASSERT_TRUE(Physics::Raycast({{0, -10, 0}, {0, 3, 0}}, nearest));  // direction need not be unit
    EXPECT_EQ(nearest.collider, low);
    EXPECT_NEAR(nearest.distance, 9.5f, kEps);
    ExpectNear(nearest.normal, {0, -1, 0});
    // A ray starting inside a box does not hit that box.
    EXPECT_EQ(Physics::RaycastNonAlloc({{0, 4, 0}, {0, -1, 0}}, hits, 8), 2);
    EXPECT_EQ(Down(5, 0), 0);
}

TEST_F(PhysicsTest, HitOnAColliderOfABodyReportsTheBodysObject) {
    GameObject* good = GameObject::Create("good");
    good->transform().SetPosition({0, 2, 0});
    auto* rb = good->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    BoxCollider* part = Box("part", {0, 2, 0}, &good->transform());

    ASSERT_EQ(Down(), 1);
    EXPECT_EQ(hits[0].collider, part);
    EXPECT_EQ(hits[0].rigidbody, rb);
    EXPECT_EQ(hits[0].transform, &good->transform());
    EXPECT_EQ(part->attachedRigidbody(), rb);

    // A static collider moved under the body joins it.
    BoxCollider* loose = Box("loose", {3, 0, 0});
    ASSERT_EQ(Down(3), 1);
    EXPECT_EQ(hits[0].rigidbody, nullptr);
    loose->transform().SetParent(&good->transform());
    ASSERT_EQ(Down(3), 1);
    EXPECT_EQ(hits[0].transform, &good->transform());

    // Without the body the collider is scenery of its own.
    Destroy(rb);
    engine.FlushDestroyed();
    ASSERT_EQ(Down(), 1);
    EXPECT_EQ(hits[0].rigidbody, nullptr);
    EXPECT_EQ(hits[0].transform, &part->transform());
}

TEST_F(PhysicsTest, OnlyActiveEnabledCollidersAreHit) {
    struct Case {
        const char* name;
        void (*off)(BoxCollider*);
        void (*on)(BoxCollider*);
    };
    const Case cases[] = {
        {"disabled", [](BoxCollider* c) { c->SetEnabled(false); },
         [](BoxCollider* c) { c->SetEnabled(true); }},
        {"inactive", [](BoxCollider* c) { c->gameObject().SetActive(false); },
         [](BoxCollider* c) { c->gameObject().SetActive(true); }},
        {"parent inactive", [](BoxCollider* c) { c->transform().parent()->gameObject().SetActive(false); },
         [](BoxCollider* c) { c->transform().parent()->gameObject().SetActive(true); }},
    };
    GameObject* parent = GameObject::Create("parent");
    BoxCollider* c = Box("box", {0, 0, 0}, &parent->transform());
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        k.off(c);
        EXPECT_EQ(Down(), 0);
        k.on(c);
        EXPECT_EQ(Down(), 1);
    }
    Destroy(c);
    EXPECT_EQ(Down(), 1);  // until the end of the frame
    engine.Step();
    EXPECT_EQ(Down(), 0);
    EXPECT_EQ(engine.physics().colliderCount(), 0);
}

TEST_F(PhysicsTest, TransformChangesAreSeenByTheNextRayWithoutAStep) {
    BoxCollider* scenery = Box("scenery", {0, 0, 0});
    ASSERT_EQ(Down(), 1);
    scenery->transform().SetPosition({0, 1, 0});
    ASSERT_EQ(Down(), 1);
    EXPECT_NEAR(hits[0].distance, 8.5f, kEps);
    scenery->transform().SetLocalScale({1, 4, 1});
    ASSERT_EQ(Down(), 1);
    EXPECT_NEAR(hits[0].distance, 7.0f, kEps);
    scenery->SetSize({1, 1, 1});
    scenery->SetCenter({0, 1, 0});  // 4 world units up with the scale
    ASSERT_EQ(Down(), 1);
    EXPECT_NEAR(hits[0].distance, 3.0f, kEps);
    scenery->transform().SetPosition({5, 0, 0});
    EXPECT_EQ(Down(), 0);

    // Bodies too, kinematic or dynamic, also when a parent moves.
    GameObject* holder = GameObject::Create("holder");
    BoxCollider* good = Box("good", {0, 0, 0}, &holder->transform());
    auto* rb = good->gameObject().AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    for (bool kinematic : {true, false}) {
        SCOPED_TRACE(kinematic);
        rb->SetIsKinematic(kinematic);
        holder->transform().SetPosition({0, kinematic ? 2.0f : 3.0f, 0});
        ASSERT_EQ(Down(), 1);
        EXPECT_NEAR(hits[0].distance, kinematic ? 7.5f : 6.5f, kEps);
    }
    engine.Step();  // a teleported dynamic body stays where it was put
    EXPECT_NEAR(good->transform().position().y, 3.0f, 1e-3f);
}

// The world skips what did not move since it last looked; every way of moving must still be seen,
// also after a cast or a step has read the old place, and while the object was out of the world.
TEST_F(PhysicsTest, MovedObjectsAreFoundAtTheirNewPlaceOnly) {
    enum class Mover { Self, Grandparent, Reparent, WhileInactive };
    struct Case {
        const char* name;
        Mover mover;
        bool body;
    };
    const Case cases[] = {
        {"scenery moved itself", Mover::Self, false},
        {"scenery moved by its grandparent", Mover::Grandparent, false},
        {"scenery put under another parent", Mover::Reparent, false},
        {"scenery moved while inactive", Mover::WhileInactive, false},
        {"body moved itself", Mover::Self, true},
        {"body moved by its grandparent", Mover::Grandparent, true},
        {"body put under another parent", Mover::Reparent, true},
        {"body moved while inactive", Mover::WhileInactive, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameObject* top = GameObject::Create("top");
        GameObject* mid = top->CreateChild("mid");
        GameObject* elsewhere = GameObject::Create("elsewhere");
        elsewhere->transform().SetPosition({4, 0, 0});
        BoxCollider* box = Box("box", {0, 0, 0}, &mid->transform());
        if (k.body) {
            auto* rb = box->gameObject().AddComponent<Rigidbody>();
            rb->SetIsKinematic(true);
        }
        ASSERT_EQ(Down(), 1);
        engine.Step();  // a step reads the old place too
        ASSERT_EQ(Down(), 1);

        switch (k.mover) {
            case Mover::Self:
                box->transform().SetPosition({4, 0, 0});
                break;
            case Mover::Grandparent:
                top->transform().SetPosition({4, 0, 0});
                break;
            case Mover::Reparent:
                box->transform().SetParent(&elsewhere->transform(), false);
                break;
            case Mover::WhileInactive:
                box->gameObject().SetActive(false);
                EXPECT_EQ(Down(), 0);
                top->transform().SetPosition({4, 0, 0});
                box->gameObject().SetActive(true);
                break;
        }
        EXPECT_EQ(Down(), 0) << "nothing is left at the old place";
        ASSERT_EQ(Down(4), 1) << "the new place is hit";
        EXPECT_EQ(hits[0].collider, box);
        EXPECT_NEAR(hits[0].distance, 9.5f, kEps);
        engine.Step();
        EXPECT_EQ(Down(), 0);
        EXPECT_EQ(Down(4), 1);

        Destroy(top);
        Destroy(elsewhere);
        engine.Step();
    }
}

// Bodies at rest fall asleep, a kinematic platform too; moving the platform by code wakes what lay
// on it, whichever way it goes.
TEST_F(PhysicsTest, ABodyAsleepOnAKinematicPlatformFollowsItsMove) {
    struct Case {
        const char* name;
        float platformMove;  // along y
        float crateAbove;    // the crate's expected height above its resting place, at least
        float crateBelow;    // and at most
    };
    const Case cases[] = {
        {"platform taken away downwards", -3.0f, -10.0f, -1.0f},
        {"platform pushed up into the crate", 0.4f, 0.2f, 10.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        BoxCollider* platform = Box("platform", {0, 0, 0});
        platform->SetSize({4, 1, 4});
        platform->gameObject().AddComponent<Rigidbody>()->SetIsKinematic(true);
        BoxCollider* crate = Box("crate", {0, 1.0f, 0});
        crate->gameObject().AddComponent<Rigidbody>();
        for (int i = 0; i < 240; ++i) engine.Step(1.0f / 60);  // four seconds: both asleep
        const float rest = crate->transform().position().y;
        EXPECT_NEAR(rest, 1.0f, 0.1f);

        platform->transform().SetPosition({0, k.platformMove, 0});
        for (int i = 0; i < 30; ++i) engine.Step(1.0f / 60);
        const float moved = crate->transform().position().y - rest;
        EXPECT_GT(moved, k.crateAbove);
        EXPECT_LT(moved, k.crateBelow);

        Destroy(&platform->gameObject());
        Destroy(&crate->gameObject());
        engine.Step();
    }
}

TEST_F(PhysicsTest, DynamicBodyFallsOntoStaticBoxAndRests) {
    BoxCollider* ground = Box("ground", {0, 0, 0});
    ground->SetSize({10, 1, 10});
    BoxCollider* crate = Box("crate", {0, 3, 0});
    crate->transform().SetEulerAngles({0, 30, 0});
    auto* rb = crate->gameObject().AddComponent<Rigidbody>();

    engine.Frames(15);
    const float y = crate->transform().position().y;
    EXPECT_LT(y, 2.8f);
    EXPECT_LT(rb->velocity().y, -1.0f);
    engine.Frames(120);
    EXPECT_NEAR(crate->transform().position().y, 1.0f, 0.03f);
    EXPECT_NEAR(glm::length(rb->velocity()), 0.0f, 0.05f);
    EXPECT_NEAR(crate->transform().eulerAngles().y, 30.0f, 1.0f);
    // The transform reads where the body is: a ray finds its top face.
    ASSERT_EQ(Down(), 2);
    EXPECT_NEAR(hits[0].distance, 8.5f, 0.03f);
    EXPECT_EQ(hits[0].rigidbody, rb);
}

TEST_F(PhysicsTest, BodyOfSeveralCollidersFallsAsOne) {
    GameObject* good = GameObject::Create("good");
    good->transform().SetPosition({0, 5, 0});
    auto* rb = good->AddComponent<Rigidbody>();
    BoxCollider* a = Box("a", {-1, 5, 0}, &good->transform());
    BoxCollider* b = Box("b", {1, 5, 0}, &good->transform());
    b->SetSize({2, 1, 1});  // the centre of mass is off the transform's origin
    engine.Frames(30);
    ExpectNear(good->transform().position() * Vector3(1, 0, 1), {0, 0, 0}, 1e-3f);
    ExpectNear(good->transform().eulerAngles(), {0, 0, 0}, 1e-2f);
    const float ya = a->transform().position().y, yb = b->transform().position().y;
    EXPECT_LT(ya, 4.0f);
    EXPECT_NEAR(ya, yb, 1e-3f);
    EXPECT_NEAR(good->transform().position().y, ya, 1e-3f);
    ASSERT_EQ(Down(1), 1);
    EXPECT_EQ(hits[0].collider, b);
    EXPECT_EQ(hits[0].rigidbody, rb);
    // Rays between steps find the falling body where its transform is, to its lowest centimetre.
    const Ray skimming{{-5, ya - 0.49f, 0}, {1, 0, 0}};
    ASSERT_EQ(Physics::RaycastNonAlloc(skimming, hits, 8), 2);
    EXPECT_EQ(hits[0].collider, a);
}

TEST_F(PhysicsTest, MakingABodyKinematicFreezesIt) {
    BoxCollider* crate = Box("crate", {0, 10, 0});
    auto* rb = crate->gameObject().AddComponent<Rigidbody>();
    engine.Frames(20);
    ASSERT_LT(crate->transform().position().y, 9.5f);
    rb->SetIsKinematic(true);
    EXPECT_EQ(rb->velocity(), Vector3(0));
    const Vector3 frozen = crate->transform().position();
    engine.Frames(30);
    EXPECT_EQ(crate->transform().position(), frozen);
    rb->SetIsKinematic(false);
    engine.Frames(10);
    EXPECT_LT(crate->transform().position().y, frozen.y - 0.1f);
}

// Drives its body as the engine's gravity would (as a custom-gravity component does).
class PushDown : public BehaviourOf<PushDown> {
public:
    void FixedUpdate() override {
        GetComponent<Rigidbody>()->AddForce({0, -9.81f, 0}, ForceMode::Acceleration);
    }
};

TEST_F(PhysicsTest, GravityCanBeSwitchedOffAndReplacedByAnAcceleration) {
    BoxCollider* floating = Box("floating", {0, 0, 0});
    BoxCollider* pushed = Box("pushed", {5, 0, 0});
    BoxCollider* falling = Box("falling", {10, 0, 0});
    floating->gameObject().AddComponent<Rigidbody>()->SetUseGravity(false);
    auto* rb = pushed->gameObject().AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetMass(3);
    pushed->gameObject().AddComponent<PushDown>();
    falling->gameObject().AddComponent<Rigidbody>();
    engine.Frames(30);
    EXPECT_EQ(floating->transform().position().y, 0.0f);
    EXPECT_LT(falling->transform().position().y, -1.0f);
    EXPECT_NEAR(pushed->transform().position().y, falling->transform().position().y, 1e-3f);
}

TEST_F(PhysicsTest, CopiesOfATemplateHaveTheirOwnVolumes) {
    BoxCollider* original = Box("original", {0, 0, 0});
    original->gameObject().AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* copy = Instantiate(original->gameObject());
    copy->transform().SetPosition({0, 2, 0});
    EXPECT_EQ(engine.physics().colliderCount(), 2);
    EXPECT_EQ(engine.physics().bodyCount(), 2);
    ASSERT_EQ(Down(), 2);
    EXPECT_EQ(hits[0].transform, &copy->transform());
    Destroy(&original->gameObject());
    engine.Step();
    ASSERT_EQ(Down(), 1);
    EXPECT_EQ(hits[0].transform, &copy->transform());
}

TEST_F(PhysicsTest, ClosestPointOnARotatedScaledBox) {
    BoxCollider* c = Box("box", {1, 2, 3});
    Transform& t = c->transform();
    t.SetEulerAngles({20, 45, 10});
    t.SetLocalScale({2, 1, 0.5f});
    c->SetCenter({0.5f, 0, 0});
    c->SetSize({1, 2, 4});
    const Vector3 lo = c->center() - c->size() * 0.5f, hi = c->center() + c->size() * 0.5f;
    const Vector3 points[] = {
        {10, 2, 3}, {1, -5, 3}, {-3, 4, 8}, {1, 2, 3}, t.TransformPoint({0.8f, 0.5f, -1})};
    for (const Vector3& p : points) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y << "," << p.z);
        // Clamping in the box's own (scaled) local space gives the same point.
        const Vector3 expected = t.TransformPoint(glm::clamp(t.InverseTransformPoint(p), lo, hi));
        ExpectNear(c->ClosestPoint(p), expected, 1e-3f);
    }
    const Vector3 inside = t.TransformPoint({0.8f, 0.5f, -1});
    EXPECT_EQ(c->ClosestPoint(inside), inside);
    // Bounds enclose every corner.
    const Bounds b = c->bounds();
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner =
            t.TransformPoint({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
        EXPECT_TRUE(b.Contains(corner + (b.center - corner) * 1e-4f));
    }
}

TEST(PlaneTest, RaycastMeetsThePlaneOnlyInFront) {
    const Plane floor({0, 2, 0}, {0, 1, 0});  // the normal is normalised
    struct Case {
        Ray ray;
        bool hit;
        float enter;
    };
    const Case cases[] = {
        {{{0, 5, 0}, {0, -1, 0}}, true, 4},        // from above, looking down
        {{{0, -3, 0}, {0, 2, 0}}, true, 4},        // from below, looking up; any direction length
        {{{0, 5, 0}, {0, 1, 0}}, false, -4},       // plane behind the origin
        {{{0, 5, 0}, {1, 0, 0}}, false, 0},        // parallel
        {{{0, 4, 0}, {1, -1, 0}}, true, 4.2426f},  // slanted: 3 down, 3 across
    };
    for (const Case& k : cases) {
        float enter = 99;
        EXPECT_EQ(floor.Raycast(k.ray, enter), k.hit);
        EXPECT_NEAR(enter, k.enter, 1e-3f);
        if (k.hit) {
            EXPECT_NEAR(k.ray.GetPoint(enter).y, 1.0f, 1e-4f);
        }
    }
}

}  // namespace
