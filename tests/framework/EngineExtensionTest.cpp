// Engine helpers: animation posing, explosion pushes, particles under an object, UI alphas, rectangle
// overlap, nearest points, remapping and layer masks.
#include "framework/EngineExtension.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/motion/Animation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace pw {
namespace {

// Compares by component with a small tolerance, because the expected forces come from square roots
// and divisions.
void ExpectNear(Vector2 a, Vector2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

class EngineExtensionTest : public ::testing::Test {
protected:
    // An object with a default clip "Count" that slides local x from 0 to 10 in one second.
    Animation* MakeAnimated() {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = "Count";
        clip->length = 1;
        // Two keys give x = 10 * t, so each expected position can be read off the normalised time.
        clip->curves.push_back({AnimatedProperty::PositionX, {{0, 0}, {1, 10}}});
        GameObject* go = GameObject::Create("counter");
        // Starting at x = 5 makes the pose at time 0 visible: a helper that wrote nothing would
        // leave 5 and not 0.
        go->transform().SetLocalPosition({5, 0, 0});
        auto* anim = go->AddComponent<Animation>();
        anim->playAutomatically = false;
        anim->SetClip(clip);
        return anim;
    }
    Rigidbody2D* MakeBody2D(Vector2 at) {
        auto* rb = GameObject::Create("body")->AddComponent<Rigidbody2D>();
        rb->SetPosition(at);
        return rb;
    }
    Engine engine;
};

TEST_F(EngineExtensionTest, MoveToNormalizedTimePosesTheDefaultClipAndLeavesItStopped) {
    Animation* anim = MakeAnimated();
    // The last entry goes back from the end to the start, so posing has to work in either
    // direction.
    for (auto [t, x] : {std::pair{0.0f, 0.0f}, {0.5f, 5.0f}, {1.0f, 10.0f}, {0.0f, 0.0f}}) {
        EngineExtension::MoveToNormalizedTime(*anim, t);
        EXPECT_FLOAT_EQ(anim->transform().localPosition().x, x) << "t " << t;
        EXPECT_FALSE(anim->isPlaying());
    }
    engine.Frames(3);  // stopped: the pose stays
    EXPECT_FLOAT_EQ(anim->transform().localPosition().x, 0);
}

TEST_F(EngineExtensionTest, PlayFromStartRewindsAPlayingClip) {
    Animation* anim = MakeAnimated();
    anim->Play();
    // Moving the clip to 0.7 first makes the rewind observable.
    anim->GetState("Count")->SetNormalizedTime(0.7f);
    EngineExtension::PlayFromStart(*anim);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_TRUE(anim->enabled());
    EXPECT_FLOAT_EQ(anim->GetState("Count")->time(), 0);
    engine.Step();
    // One frame from the start gives 10 / 60, about 0.17; going on from 0.7 would put x above 7.
    EXPECT_NEAR(anim->transform().localPosition().x, 10.0f / 60, 1e-4f);
}

TEST_F(EngineExtensionTest, WithoutADefaultClipPosingIsIgnored) {
    auto* anim = GameObject::Create("bare")->AddComponent<Animation>();
    // The capture has to exist before the calls so that it receives their messages.
    LogCapture log;
    EngineExtension::MoveToNormalizedTime(*anim, 0.5f);
    EngineExtension::PlayFromStart(*anim);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_TRUE(log.Contains("'bare' has no default clip"));
}

TEST_F(EngineExtensionTest, UnitDistanceExplosionFallsOffWithinOneUnit) {
    struct Case {
        Vector2 at;
        float upwards;
        Vector2 force;
    };
    // A push of 5 shared equally between both axes, about 3.54 on each.
    const float d = 5 / std::sqrt(2.0f);
    // At distance 0.5 the force is 10 * (1 - 0.5) = 5. An upward shift of 0.5 turns the offset
    // (0.5, 0) into the diagonal (0.5, 0.5) but leaves the strength at 5, so the falloff uses the
    // distance before the shift.
    for (const Case& c : {Case{{0.5f, 0}, 0, {5, 0}}, Case{{0.5f, 0}, 0.5f, {d, d}}, Case{{0, -2}, 0, {0, 0}},
                          Case{{0, 0}, 0, {0, 0}}}) {  // at the centre: no direction, no push (and no NaN)
        Rigidbody2D* rb = MakeBody2D(c.at);
        // The radius of 99 does not widen the reach: the body two units away still gets no force.
        EngineExtension::AddExplosionForce1(*rb, 10, {0, 0}, 99, c.upwards);
        ExpectNear(rb->totalForce(), c.force);
    }
}

TEST_F(EngineExtensionTest, RadiusExplosionPushesInsideTheRadiusAndLifts) {
    struct Case {
        Vector2 at;
        float uplift;
        Vector2 force;
    };
    // With radius 4 and distance 2 the push is 10 * (1 - 2 / 4) = 5. An uplift of 1 adds 7.5
    // upwards, which equals 10 * (1 - 1 / 4), and leaves the sideways part unchanged.
    for (const Case& c : {Case{{2, 0}, 0, {5, 0}}, Case{{2, 0}, 1, {5, 7.5f}},
                          Case{{6, 0}, 0, {0, 0}}}) {  // beyond the radius: not pulled in
        Rigidbody2D* rb = MakeBody2D(c.at);
        EngineExtension::AddExplosionForce(*rb, 10, {0, 0}, 4, c.uplift);
        ExpectNear(rb->totalForce(), c.force);
    }
    Rigidbody2D* rb = MakeBody2D({1, 0});
    // A radius of zero cannot be divided by, so the result has to be a plain zero force.
    EngineExtension::AddExplosionForce(*rb, 10, {0, 0}, 0);  // no radius, no push
    ExpectNear(rb->totalForce(), {0, 0});
}

TEST_F(EngineExtensionTest, ExplosionOnARigidBodyFallsOffFromItsNearestPoint) {
    // Gravity is off so that any velocity comes from the explosion alone.
    engine.physics().SetGravity({0, 0, 0});
    auto makeBox = [](Vector3 at) {
        GameObject* go = GameObject::Create("box");
        go->transform().SetPosition(at);
        // The collider keeps its default size; a half extent of 0.5 puts the near face of the
        // first box at x = 2.5.
        go->AddComponent<BoxCollider>();
        return go->AddComponent<Rigidbody>();
    };
    Rigidbody* near = makeBox({3, 0, 0});  // nearest point 2.5 from the centre: half the force
    Rigidbody* far = makeBox({0, 0, 9});
    // The near box gets 100 * (1 - 2.5 / 5) = 50, which over a 0.02 s step gives a velocity of 1
    // at unit mass. The far box's nearest face is 8.5 away, outside the radius.
    const ExplosionForce ef{.explosionForce = 100, .explosionRadius = 5, .upwardsModifier = 0};
    EngineExtension::AddExplosionForce(*near, {0, 0, 0}, ef);
    EngineExtension::AddExplosionForce(*far, {0, 0, 0}, ef);
    // The force shows up as velocity only after a physics step, so both pushes are made before
    // this one step.
    engine.Step(0.02f);  // one physics step: velocity = force / mass * step
    EXPECT_NEAR(near->velocity().x, 50 * 0.02f, 1e-3f);
    EXPECT_NEAR(near->velocity().y, 0, 1e-3f);
    EXPECT_NEAR(glm::length(far->velocity()), 0, 1e-6f);
}

TEST_F(EngineExtensionTest, ParticleHelpersReachChildrenOrTheWholeTree) {
    GameObject* root = GameObject::Create("fx");
    auto* own = root->AddComponent<ParticleSystem>();
    auto* child = root->CreateChild("sparks")->AddComponent<ParticleSystem>();
    GameObject* deep = root->CreateChild("group")->CreateChild("smoke");
    auto* grandchild = deep->AddComponent<ParticleSystem>();
    // All three are stopped first, so a playing system can only be the result of the helper.
    for (ParticleSystem* ps : {own, child, grandchild}) ps->Stop();

    // Playing and stopping reach direct children only; the root's own system and the grandchild
    // are left alone.
    EngineExtension::PlayParticle(root->transform());
    EXPECT_TRUE(child->isPlaying());
    EXPECT_FALSE(own->isPlaying());
    EXPECT_FALSE(grandchild->isPlaying());
    EngineExtension::StopParticle(root->transform());
    EXPECT_FALSE(child->isPlaying());

    // Scaling goes through the whole tree but writes only to objects that hold a particle system:
    // the root and the smoke become 2, while the group between them holds none and stays at 1.
    EngineExtension::ScaleParticle(root->transform(), 2);
    EXPECT_EQ(root->transform().localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(deep->transform().localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(deep->transform().parent()->localScale(), Vector3(1, 1, 1));
}

TEST_F(EngineExtensionTest, InteractableColorSpreadsTheButtonImagesAlpha) {
    GameObject* go = GameObject::Create("button");
    auto* button = go->AddComponent<Button>();
    auto* image = go->AddComponent<Image>();
    image->SetColor({1, 0, 0, 0.4f});
    auto* icon = go->CreateChild("icon")->AddComponent<Image>();
    icon->SetColor({0, 1, 0, 1});
    auto* label = go->CreateChild("label")->AddComponent<Text>();

    // Only the alpha of the button's image is handed down; the icon stays green and the image
    // itself is not changed.
    EngineExtension::SetInteractableColor(*button);
    EXPECT_EQ(icon->color(), (Color{0, 1, 0, 0.4f}));
    EXPECT_FLOAT_EQ(label->color().a, 0.4f);
    EXPECT_EQ(image->color(), (Color{1, 0, 0, 0.4f}));

    GameObject* plain = GameObject::Create("plain");  // a text button: no image to follow
    auto* bare = plain->AddComponent<Button>();
    auto* text = plain->AddComponent<Text>();
    text->SetColor({1, 1, 1, 0.5f});
    auto* child = plain->CreateChild("icon")->AddComponent<Image>();
    EngineExtension::SetInteractableColor(*bare);
    // With no image as the source, both the text and the child keep the alpha they had.
    EXPECT_FLOAT_EQ(text->color().a, 0.5f);
    EXPECT_FLOAT_EQ(child->color().a, 1);
}

TEST(EngineExtensionMath, IntersectsNeedsARealOverlap) {
    struct Case {
        Rect r2;
        bool overlaps;
        Rect area;
    };
    const Rect r1{0, 0, 10, 10};
    // The shared area runs from the larger of the two minima to the smaller of the two maxima: for
    // the first case from (5, 5) to (10, 10), a size of 5 by 5.
    for (const Case& c : {Case{{5, 5, 10, 10}, true, {5, 5, 5, 5}}, Case{{2, 3, 1, 1}, true, {2, 3, 1, 1}},
                          Case{{10, 0, 5, 5}, false, {}},   // touching edge
                          Case{{10, 10, 5, 5}, false, {}},  // touching corner
                          Case{{-20, 0, 5, 5}, false, {}}}) {
        // The area starts with unrelated values so that a miss has to reset it to an empty
        // rectangle and not leave it as it was.
        Rect area{9, 9, 9, 9};
        EXPECT_EQ(EngineExtension::Intersects(r1, c.r2, area), c.overlaps) << c.r2.x << "," << c.r2.y;
        EXPECT_EQ(area, c.area);
    }
}

TEST(EngineExtensionMath, RemapClampsAndTreatsEqualBoundsAsTheStart) {
    struct Case {
        float v, fromMin, fromMax, expected;
    };
    // A reversed source range works too: (2 - 10) / (0 - 10) = 0.8, hence 80. Values outside the
    // range clamp to 0 or 100. Equal bounds would divide by zero, so they give the start of the
    // target range wherever the value lies.
    for (const Case& c : {Case{5, 0, 10, 50}, Case{-5, 0, 10, 0}, Case{15, 0, 10, 100}, Case{2, 10, 0, 80},
                          Case{3, 2, 2, 0}, Case{1, 2, 2, 0}}) {
        EXPECT_FLOAT_EQ(EngineExtension::Remap(c.v, c.fromMin, c.fromMax, 0, 100), c.expected) << c.v;
    }
    EXPECT_EQ(EngineExtension::Remap(0.5f, 0, 1, Vector3(0, 0, 0), Vector3(2, 4, -6)), Vector3(1, 2, -3));
    // The vector packs source minimum, source maximum, target minimum and target maximum: 1 + (7 -
    // 5) / (10 - 5) * (2 - 1) = 1.4.
    EXPECT_FLOAT_EQ(EngineExtension::Remap(7, Vector4(5, 10, 1, 2)), 1.4f);
}

TEST(EngineExtensionMath, VectorHelpers) {
    // Angles are in degrees and turn counter-clockwise. The tolerance absorbs a cosine that is not
    // exactly zero in floating point.
    const Vector2 r = EngineExtension::Rotate({1, 0}, 90);
    EXPECT_NEAR(r.x, 0, 1e-6f);
    EXPECT_NEAR(r.y, 1, 1e-6f);
    // The direction has length 2 and need not be normalised by the caller. The offset (3, 4, 0)
    // has 3 along x, which gives (3, 0, 1). A zero direction gives back the line's own point.
    EXPECT_EQ(EngineExtension::FindNearestPointOnLine({3, 4, 1}, {0, 0, 1}, {2, 0, 0}), Vector3(3, 0, 1));
    EXPECT_EQ(EngineExtension::FindNearestPointOnLine({3, 4, 1}, {0, 0, 1}, {0, 0, 0}), Vector3(0, 0, 1));
    EXPECT_EQ(EngineExtension::UpdateXZ({1, 2, 3}, 7, 9), Vector3(7, 2, 9));
}

TEST_F(EngineExtensionTest, IsInLayerMaskTestsTheLayersBit) {
    GameObject* go = GameObject::Create("go");
    struct Case {
        int layer, mask;
        bool in;
    };
    // Layer 31 uses the sign bit, so the mask is negative as an int and still has to match. An
    // empty mask contains no layer, not even layer 0.
    for (const Case& c :
         {Case{0, 1, true}, Case{5, 1 << 5, true}, Case{31, static_cast<int>(0x80000000u), true},
          Case{3, ~(1 << 3), false}, Case{0, 0, false}}) {
        go->SetLayer(c.layer);
        EXPECT_EQ(EngineExtension::IsInLayerMask(*go, c.mask), c.in) << c.layer;
    }
}

}  // namespace
}  // namespace pw
