/*
 * Checks 2D body integration by stepping an engine by hand: a zero-length step starts the bodies,
 * then one 0.02 s step applies accumulated force and scaled gravity.
 */
#include "platform/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace pw {
namespace {

TEST(Rigidbody2DTest, ForcesActOverAStepImpulsesAtOnce) {
    Engine engine;
    GameObject* go = GameObject::Create("body");
    go->transform().SetPosition({0, 0, 4});
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->gravityScale = 0;
    rb->SetMass(2);
    engine.Step(0);  // starts the body; no physics step yet

    rb->AddForce({10, 0});
    EXPECT_EQ(rb->totalForce(), Vector2(10, 0));
    EXPECT_EQ(rb->velocity(), Vector2(0, 0));
    engine.Step(0.02f);  // one physics step
    EXPECT_NEAR(rb->velocity().x, 10 / 2.0f * 0.02f, 1e-6f);
    EXPECT_EQ(rb->totalForce(), Vector2(0, 0));
    // Position advances with the velocity already updated in this step, 0.1 * 0.02 = 0.002; using
    // the old velocity would leave it at 0.
    EXPECT_NEAR(rb->position().x, 0.1f * 0.02f, 1e-6f);
    EXPECT_FLOAT_EQ(go->transform().position().z, 4);

    // An impulse changes velocity without a step, by impulse over mass: 4 / 2 = 2.
    rb->AddForce({0, 4}, ForceMode2D::Impulse);
    EXPECT_FLOAT_EQ(rb->velocity().y, 2);
    LogCapture log;
    rb->SetMass(0);
    EXPECT_FLOAT_EQ(rb->mass(), 2);
    EXPECT_TRUE(log.Contains("mass 0 refused"));
}

TEST(Rigidbody2DTest, GravityScalesPerBody) {
    Engine engine;
    auto* heavy = GameObject::Create("a")->AddComponent<Rigidbody2D>();
    auto* light = GameObject::Create("b")->AddComponent<Rigidbody2D>();
    light->gravityScale = 0.5f;
    engine.Step(0);
    engine.Step(0.02f);
    EXPECT_NEAR(heavy->velocity().y, -9.81f * 0.02f, 1e-5f);
    // Half of gravity over 0.02 s equals full gravity over 0.01 s.
    EXPECT_NEAR(light->velocity().y, -9.81f * 0.01f, 1e-5f);
}

}  // namespace
}  // namespace pw
