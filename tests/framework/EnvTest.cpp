/*
 * Checks that applying a theme component copies its fog colour into the render settings.
 */
#include "framework/Env.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderSettings.h"

namespace pw {
namespace {

TEST(EnvTest, ApplySetsTheScenesFogToTheThemesColour) {
    Engine engine;
    auto* env = GameObject::Create("theme")->AddComponent<Env>();
    EXPECT_EQ(env->FogColor, (Color{1, 1, 1, 1}));
    env->FogColor = {0.2f, 0.3f, 0.9f, 1};
    env->Apply();
    EXPECT_EQ(RenderSettings::fogColor(), (Color{0.2f, 0.3f, 0.9f, 1}));
    // The colour is set through a static call, so white is put back for what runs next.
    RenderSettings::SetFogColor({1, 1, 1, 1});
}

}  // namespace
}  // namespace pw
