#include "platform/render/SceneRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/render/GlDriverPin.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Window.h"

namespace pw {
namespace {

constexpr int kSize = 96;

class SceneRendererTest : public testing::Test {
protected:
    void SetUp() override {
        window = OpenTestWindow({.size = {kSize, kSize}});
        if (!window) GTEST_SKIP() << "no GL context available";
        renderer = Renderer::Create();
        ASSERT_NE(renderer, nullptr);
        scene = std::make_unique<SceneRenderer>(*renderer);
        // Full light from the camera's side and no ambient: faces towards the camera show their colour.
        scene->settings().light = {.direction = {0, 0, 1},
                                   .color = {1, 1, 1},
                                   .intensity = 1,
                                   .skyAmbient = {0, 0, 0},
                                   .groundAmbient = {0, 0, 0},
                                   .wrap = 0};
        scene->settings().fog.mode = Fog::Mode::Off;
        engine.input().SetScreenSize({kSize, kSize});
    }

    GameObject* Cube(const char* name, Vector3 pos, Color c) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(pos);
        go->AddComponent<MeshFilter>(MeshShape{.kind = MeshShape::Kind::Box});
        go->AddComponent<MeshRenderer>(std::make_shared<Material>(Material{.color = c}));
        return go;
    }

    GameObject* MainCamera(Vector3 pos, Vector3 euler = {0, 0, 0}) {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition(pos);
        cam->transform().SetEulerAngles(euler);
        cam->AddComponent<Camera>()->SetBackgroundColor({0, 0, 1, 1});
        return cam;
    }

    const Renderer::Stats& Stats() {
        Frame(0, 0);
        return renderer->LastFrameStats();
    }

    glm::ivec3 Frame(int x, int y) {
        scene->Render(window->DrawableSize());
        renderer->EndFrame();
        std::vector<uint8_t> px;
        glm::ivec2 size;
        EXPECT_TRUE(renderer->ReadPixels(px, size));
        const uint8_t* p = &px[(size_t(y) * size_t(size.x) + size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }

    Engine engine;
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<SceneRenderer> scene;
};

TEST_F(SceneRendererTest, DrawsActiveEnabledRenderersThroughTheMainCamera) {
    {
        LogCapture log;
        EXPECT_EQ(Frame(0, 0), glm::ivec3(0, 0, 0));  // no camera yet: cleared, logged once
        Frame(0, 0);
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -5});
    cam->AddComponent<Camera>()->SetBackgroundColor({0, 0, 1, 1});

    GameObject* cube = Cube("cube", {0, 0, 0}, {1, 0, 0, 1});
    EXPECT_EQ(Frame(kSize / 2, kSize / 2), glm::ivec3(255, 0, 0));
    EXPECT_EQ(Frame(2, 2), glm::ivec3(0, 0, 255));

    // A child follows its parent; hiding the renderer or deactivating the parent hides it.
    GameObject* child = Cube("child", {0, 0, 0}, {0, 1, 0, 1});
    child->transform().SetParent(&cube->transform());
    child->transform().SetLocalPosition({0, 0, -1});
    EXPECT_EQ(Frame(kSize / 2, kSize / 2), glm::ivec3(0, 255, 0));
    child->GetComponent<MeshRenderer>()->SetEnabled(false);
    EXPECT_EQ(Frame(kSize / 2, kSize / 2), glm::ivec3(255, 0, 0));
    EXPECT_EQ(scene->lastDrawCount(), 1);
    cube->SetActive(false);
    EXPECT_EQ(Frame(kSize / 2, kSize / 2), glm::ivec3(0, 0, 255));
    EXPECT_EQ(scene->lastDrawCount(), 0);
}

TEST_F(SceneRendererTest, TheLightStaysWithTheViewUnlessSetInWorldSpace) {
    // Looking along +x at the cube's -x face; the light travels along the view (+z in view space).
    MainCamera({-5, 0, 0}, {0, 90, 0});
    Cube("cube", {0, 0, 0}, {1, 0, 0, 1});
    EXPECT_EQ(Frame(kSize / 2, kSize / 2), glm::ivec3(255, 0, 0));
    scene->settings().lightFromView = false;  // world +z now: grazing the face, no ambient
    EXPECT_EQ(Frame(kSize / 2, kSize / 2), glm::ivec3(0, 0, 0));
}

TEST_F(SceneRendererTest, LineRenderersDrawTheirSegmentsWhereTheirObjectIs) {
    MainCamera({0, 0, -5});
    GameObject* go = GameObject::Create("lines");
    go->transform().SetPosition({0, 0.5f, 0});
    auto* lines = go->AddComponent<LineRenderer>();
    lines->color = {1, 0, 0, 1};
    lines->width = 0.3f;
    lines->SetSegments({{-2, -0.5f, 0}, {2, -0.5f, 0}, {-2, 1, 0}, {2, 1, 0}, {0, 0, 0}});  // odd end ignored
    EXPECT_EQ(Frame(kSize / 2, kSize / 2), glm::ivec3(255, 0, 0));  // local -0.5 lands on the centre
    EXPECT_EQ(renderer->LastFrameStats().lineSegments, 2);
    go->transform().SetPosition({0, 2, 0});
    EXPECT_EQ(Frame(kSize / 2, kSize / 2), glm::ivec3(0, 0, 255));
    lines->useWorldSpace = true;
    EXPECT_EQ(Frame(kSize / 2, kSize / 2), glm::ivec3(0, 0, 255));  // at world y -0.5 and 1: off centre
    lines->SetSegments({{-2, 0, 0}, {2, 0, 0}});
    EXPECT_EQ(Frame(kSize / 2, kSize / 2), glm::ivec3(255, 0, 0));
    lines->SetEnabled(false);
    EXPECT_EQ(Stats().lineSegments, 0);
}

TEST_F(SceneRendererTest, PlayingParticleSystemsThrowConfettiUntilTheyStop) {
    MainCamera({0, 0, -5});
    GameObject* go = GameObject::Create("fx");
    go->SetActive(false);  // set up before it wakes, or it plays on enable
    auto* fx = go->AddComponent<ParticleSystem>();
    fx->playOnAwake = false;
    fx->loop = false;
    fx->duration = 2;
    go->SetActive(true);
    EXPECT_EQ(Stats().particles, 0);  // never played

    fx->Play();
    const int thrown = Stats().particles;
    EXPECT_GT(thrown, 20);
    EXPECT_EQ(scene->lastParticleCount(), thrown);
    engine.Frames(30);  // carries on: the same burst, not a second one
    EXPECT_EQ(Stats().particles, thrown);

    fx->Stop();
    EXPECT_EQ(Stats().particles, 0);
    fx->Play();
    EXPECT_EQ(Stats().particles, thrown);
    engine.Frames(125);  // past its duration it stops on its own, every particle gone with it
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_EQ(Stats().particles, 0);

    fx->Play();
    EXPECT_GT(Stats().particles, 0);
    go->SetActive(false);  // a hidden system draws nothing; shown again while playing, it throws anew
    EXPECT_EQ(Stats().particles, 0);
    go->SetActive(true);
    EXPECT_EQ(Stats().particles, thrown);
    fx->SetEnabled(false);
    EXPECT_EQ(Stats().particles, 0);

    fx->SetEnabled(true);
    fx->loop = true;
    fx->duration = 0.5f;
    EXPECT_EQ(Stats().particles, thrown);
    engine.Frames(33);  // a looping system throws again as each cycle starts
    EXPECT_GT(fx->time(), 0);
    EXPECT_LT(fx->time(), 0.1f);
    EXPECT_GT(Stats().particles, thrown);
}

}  // namespace
}  // namespace pw
