#include "platform/render/Renderer.h"

#include <gtest/gtest.h>
#include <stb_image.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/render/CameraMatrices.h"
#include "platform/render/GlDriverPin.h"
#include "platform/render/Window.h"

namespace pw {
namespace {

using Kind = MeshShape::Kind;
constexpr int kSize = 160;

// Renders into a hidden window through SDL's offscreen driver; skips where no GL context opens.
class RenderTest : public testing::Test {
protected:
    void SetUp() override {
        window = OpenTestWindow({.size = {kSize, kSize}});
        if (!window) GTEST_SKIP() << "no GL context available";
        renderer = Renderer::Create();
        ASSERT_NE(renderer, nullptr);
        // Camera 5 units in front of the origin looking along +z; a light from the camera and no
        // ambient, so a face turned to the camera shows its exact colour.
        view.view = CameraViewMatrix(glm::translate(glm::mat4(1), {0, 0, -5}));
        view.projection = CameraProjectionMatrix(60, 1, 0.1f, 100);
        view.clearColor = {0, 0, 0, 1};
        view.light = {.direction = {0, 0, 1},
                      .color = {1, 1, 1},
                      .intensity = 1,
                      .skyAmbient = {0, 0, 0},
                      .groundAmbient = {0, 0, 0},
                      .wrap = 0};
    }

    void Begin() { renderer->BeginFrame(window->DrawableSize(), view); }

    /// Ends the frame and reads it back; pixel (x, y) from the top-left.
    void Finish() {
        renderer->EndFrame();
        ASSERT_TRUE(renderer->ReadPixels(pixels, size));
        ASSERT_EQ(size, glm::ivec2(kSize));
    }
    glm::ivec3 At(int x, int y) const {
        const uint8_t* p = &pixels[(size_t(y) * size_t(size.x) + size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    static void ExpectNear(glm::ivec3 got, glm::ivec3 want, int tolerance = 4) {
        EXPECT_LE(glm::abs(got - want).x, tolerance) << got.x << "," << got.y << "," << got.z;
        EXPECT_LE(glm::abs(got - want).y, tolerance) << got.x << "," << got.y << "," << got.z;
        EXPECT_LE(glm::abs(got - want).z, tolerance) << got.x << "," << got.y << "," << got.z;
    }
    static glm::mat4 At3(glm::vec3 p) { return glm::translate(glm::mat4(1), p); }

    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    SceneView view;
    std::vector<uint8_t> pixels;
    glm::ivec2 size{0};
};

TEST_F(RenderTest, BoxesShowTheirColourWhereTheCameraConventionPutsThem) {
    Begin();
    renderer->DrawMesh({.kind = Kind::Box}, At3({0, 0, 0}), {1, 0, 0, 1});
    renderer->DrawMesh({.kind = Kind::Box, .size = {0.6f, 0.6f, 0.6f}}, At3({1.6f, 0, 0}), {0, 1, 0, 1});
    renderer->DrawMesh({.kind = Kind::Box, .size = {0.6f, 0.6f, 0.6f}}, At3({0, 1.6f, 0}), {0, 0, 1, 1});
    Finish();
    const int c = kSize / 2, off = 42;        // +-1.6 units at this distance
    ExpectNear(At(c, c), {255, 0, 0});        // the face towards the camera, fully lit: outward winding
    ExpectNear(At(c + off, c), {0, 255, 0});  // +x is screen right
    ExpectNear(At(c - off, c), {0, 0, 0});
    ExpectNear(At(c, c - off), {0, 0, 255});  // +y is screen up
    ExpectNear(At(c, c + off), {0, 0, 0});
    ExpectNear(At(2, 2), {0, 0, 0});
    EXPECT_EQ(renderer->LastFrameStats().opaqueDraws, 3);
}

TEST_F(RenderTest, TranslucentMeshesBlendOverOpaqueOnesWhateverTheCallOrder) {
    Begin();
    renderer->DrawMesh({.kind = Kind::Box, .size = {0.5f, 0.5f, 0.5f}}, At3({0, 0, -1.5f}), {1, 1, 1, 0.5f});
    renderer->DrawMesh({.kind = Kind::Box}, At3({0, 0, 0}), {1, 0, 0, 1});
    Finish();
    ExpectNear(At(kSize / 2, kSize / 2), {255, 128, 128}, 6);
    EXPECT_EQ(renderer->LastFrameStats().translucentDraws, 1);
}

TEST_F(RenderTest, LinesOnAFaceWinOverItAndFogHidesFarMeshes) {
    Begin();
    renderer->DrawMesh({.kind = Kind::Box}, At3({0, 0, 0}), {1, 0, 0, 1});
    const glm::vec3 line[2] = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}};  // lies on the front face
    renderer->DrawLines(line, {1, 1, 0, 1}, 0.1f);
    Finish();
    ExpectNear(At(kSize / 2, kSize / 2), {255, 255, 0});
    ExpectNear(At(kSize / 2, kSize / 2 + 10), {255, 0, 0});

    view.fog = {.mode = Fog::Mode::Linear, .color = {0, 0.5f, 1}, .start = 1, .end = 2};
    Begin();
    renderer->DrawMesh({.kind = Kind::Box}, At3({0, 0, 0}), {1, 0, 0, 1});
    Finish();
    ExpectNear(At(kSize / 2, kSize / 2), {0, 128, 255});
}

TEST_F(RenderTest, FogGoesByDepthSoAFlatBackdropFogsEvenly) {
    // A wall facing the camera 5 units away fills the view; the fog is half way at that depth. By
    // distance to the eye its corners (about 6 units) would be fogged almost fully.
    view.fog = {.mode = Fog::Mode::Linear, .color = {0, 0, 1}, .start = 4, .end = 6};
    Begin();
    renderer->DrawMesh({.kind = Kind::Quad, .size = {20, 20, 0}}, At3({0, 0, 0}), {1, 0, 0, 1});
    Finish();
    ExpectNear(At(kSize / 2, kSize / 2), {128, 0, 128});
    ExpectNear(At(3, 3), {128, 0, 128});
}

TEST_F(RenderTest, UiFillsCutTheQuadOnTheRequestedSide) {
    struct Case {
        FillMethod method;
        int origin;
        glm::vec2 shown, hidden;  // sample points as fractions of the quad
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, {0.25f, 0.5f}, {0.75f, 0.5f}},
        {FillMethod::Horizontal, 1, {0.75f, 0.5f}, {0.25f, 0.5f}},
        {FillMethod::Vertical, 0, {0.5f, 0.75f}, {0.5f, 0.25f}},  // bottom up (y grows downwards)
        {FillMethod::Vertical, 1, {0.5f, 0.25f}, {0.5f, 0.75f}},
        {FillMethod::Radial360, 2, {0.75f, 0.25f}, {0.25f, 0.75f}},  // from the top, clockwise
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.method) * 10 + c.origin);
        Begin();
        const UiCanvas canvas = renderer->BeginUI();
        renderer->DrawQuad({.size = canvas.size,
                            .color = {1, 1, 1, 1},
                            .fill = c.method,
                            .fillOrigin = c.origin,
                            .fillAmount = 0.5f});
        Finish();
        ExpectNear(At(int(c.shown.x * kSize), int(c.shown.y * kSize)), {255, 255, 255});
        ExpectNear(At(int(c.hidden.x * kSize), int(c.hidden.y * kSize)), {0, 0, 0});
    }

    Begin();  // rounded corners leave the corner pixels clear
    const UiCanvas canvas = renderer->BeginUI();
    renderer->DrawQuad({.size = canvas.size, .color = {1, 1, 1, 1}, .cornerRadius = canvas.size.x * 0.3f});
    Finish();
    ExpectNear(At(1, 1), {0, 0, 0});
    ExpectNear(At(kSize / 2, 2), {255, 255, 255});
}

TEST_F(RenderTest, TextDrawsInsideItsRectangle) {
    view.clearColor = {1, 1, 1, 1};
    Begin();
    const UiCanvas canvas = renderer->BeginUI();
    const glm::vec2 pos{0, canvas.size.y * 0.25f}, box{canvas.size.x, canvas.size.y * 0.5f};
    renderer->DrawText("Hello", pos, box, {.size = canvas.size.y * 0.2f, .color = {0, 0, 0, 1}});
    Finish();
    int inside = 0, outside = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const bool dark = At(x, y).r < 128;
            const bool inRect = y >= kSize / 4 && y < kSize * 3 / 4;
            (inRect ? inside : outside) += dark;
        }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(renderer->LastFrameStats().glyphs, 5);
    const glm::vec2 m = renderer->MeasureText("Hello", canvas.size.y * 0.2f);
    EXPECT_GT(m.x, canvas.size.x * 0.3f);
    EXPECT_LT(m.x, canvas.size.x);
}

TEST_F(RenderTest, TheSceneScaleSizesTheTargetInWholeTilesWithinItsRange) {
    struct Case {
        float scale;
        glm::ivec2 drawable, want;
    };
    const Case cases[] =
        {
            {1.0f, {160, 160}, {160, 160}},     {0.5f, {160, 160}, {80, 80}},
            {0.75f, {1080, 1920}, {808, 1440}}, {0.6f, {1080, 1920}, {648, 1152}},
            {0.1f, {160, 160}, {40, 40}},  // below the floor: held at a quarter
            {2.0f, {1080, 1920}, {1080, 1920}}, {0.5f, {20, 20}, {8, 8}},
        };
    for (const Case& c : cases) {
        renderer->SetSceneScale(c.scale);
        EXPECT_EQ(renderer->SceneSizeFor(c.drawable), c.want) << c.scale << " of " << c.drawable.x;
    }
    renderer->SetSceneScale(0.5f);
    Begin();
    Finish();
    EXPECT_EQ(renderer->LastFrameStats().sceneSize, glm::ivec2(80, 80));
}

TEST_F(RenderTest, AScaledSceneLeavesTheUiAtFullResolution) {
    // A box whose tilted edges show the scale, under an opaque panel with text in the top half.
    auto frame = [&](float scale) {
        renderer->SetSceneScale(scale);
        Begin();
        renderer->DrawMesh({.kind = Kind::Box, .size = {1.5f, 1.5f, 1.5f}},
                           glm::rotate(At3({0, -0.8f, 0}), 0.5f, glm::vec3(0, 0, 1)), {1, 0, 0, 1});
        const UiCanvas canvas = renderer->BeginUI();
        renderer->DrawQuad({.size = {canvas.size.x, canvas.size.y / 2}, .color = {0.2f, 0.3f, 0.9f, 1}});
        renderer->DrawText("Crisp", {0, 0}, {canvas.size.x, canvas.size.y / 2},
                           {.size = canvas.size.y * 0.2f, .color = {1, 1, 1, 1}});
        Finish();
        return pixels;
    };
    const std::vector<uint8_t> full = frame(1.0f), half = frame(0.5f);
    ASSERT_EQ(full.size(), half.size());
    const size_t uiBytes = full.size() / 2;  // the top half: rows are stored top first
    EXPECT_TRUE(std::equal(full.begin(), full.begin() + ptrdiff_t(uiBytes), half.begin()))
        << "UI pixels changed with the 3-D scale";
    EXPECT_FALSE(std::equal(full.begin() + ptrdiff_t(uiBytes), full.end(), half.begin() + ptrdiff_t(uiBytes)))
        << "the 3-D view did not change with its scale";
    ExpectNear(At(kSize / 2, kSize * 3 / 4), {255, 0, 0});  // the box still shows, at half scale
}

TEST_F(RenderTest, AnUnchangedSceneIsStretchedAgainAndAnyChangeDrawsItAnew) {
    // Each step: what the frame draws, whether the last 3-D picture may serve, and the centre's colour.
    struct Step {
        const char* what;
        glm::vec4 color;
        glm::vec3 eye;
        float scale;
        bool reused;
        glm::ivec3 centre;
    };
    const Step steps[] = {
        {"first frame", {1, 0, 0, 1}, {0, 0, -5}, 0.5f, false, {255, 0, 0}},
        {"the same again", {1, 0, 0, 1}, {0, 0, -5}, 0.5f, true, {255, 0, 0}},
        {"a new colour", {0, 1, 0, 1}, {0, 0, -5}, 0.5f, false, {0, 255, 0}},
        {"the camera moved", {0, 1, 0, 1}, {3, 0, -5}, 0.5f, false, {0, 0, 0}},
        {"the same again", {0, 1, 0, 1}, {3, 0, -5}, 0.5f, true, {0, 0, 0}},
        {"a new scale", {0, 1, 0, 1}, {3, 0, -5}, 0.75f, false, {0, 0, 0}},
        {"full scale", {0, 1, 0, 1}, {0, 0, -5}, 1.0f, false, {0, 255, 0}},
        {"full scale again", {0, 1, 0, 1}, {0, 0, -5}, 1.0f, true, {0, 255, 0}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        renderer->SetSceneScale(step.scale);
        view.view = CameraViewMatrix(glm::translate(glm::mat4(1), step.eye));
        Begin();
        renderer->DrawMesh({.kind = Kind::Box}, At3({0, 0, 0}), step.color);
        const UiCanvas canvas = renderer->BeginUI();  // the UI is drawn over it every frame
        renderer->DrawQuad({.size = {canvas.size.x, canvas.size.y / 10}, .color = {1, 1, 1, 1}});
        Finish();
        EXPECT_EQ(renderer->LastFrameStats().sceneReused, step.reused);
        ExpectNear(At(kSize / 2, kSize / 2), step.centre);
        ExpectNear(At(kSize / 2, 4), {255, 255, 255});
    }
    renderer->SetSceneScale(0.5f);
    renderer->SetSceneReuse(false);
    for (int i = 0; i < 2; ++i) {
        Begin();
        Finish();
        EXPECT_FALSE(renderer->LastFrameStats().sceneReused) << "reuse switched off";
    }
}

TEST_F(RenderTest, FramesDrawingOnlyWhatChangedMatchFramesDrawingEverything) {
    // A run of frames where one thing changes at a time, drawn twice: into a window that keeps its
    // frame, so only what changed is drawn again, then with everything drawn every frame. Any part
    // left out shows as a difference in one of the frames.
    // What a frame shows besides the backdrop, the moving box, a line and a label.
    enum Extra { kNone = 0, kPanel = 1, kParticle = 2, kBar = 4 };  // kBar: reaches behind the eye
    enum class Drawn { Part, All, Nothing };
    struct Step {
        const char* what;
        float scale;
        glm::vec3 box;  // the moving box's position
        glm::vec4 color;
        const char* label;
        int extras;
        Drawn drawn;
    };
    const glm::vec3 left{-1, 0, 0}, up{-0.5f, 0.3f, 0}, higher{-0.5f, 0.6f, 0}, out{1.8f, -1.5f, 0},
        near{0, 0, 1};
    const glm::vec4 red{1, 0, 0, 1}, blue{0, 0, 1, 0.999f}, glass{1, 1, 0, 0.5f}, yellow{1, 1, 0, 1};
    const Step steps[] = {
        {"first frame", 0.5f, left, red, "12", kPanel, Drawn::All},
        {"the same again", 0.5f, left, red, "12", kPanel, Drawn::Nothing},
        {"the box moves", 0.5f, up, red, "12", kPanel, Drawn::Part},
        {"the box turns blue", 0.5f, up, blue, "12", kPanel, Drawn::Part},
        {"a label changes", 0.5f, up, blue, "13", kPanel, Drawn::Part},
        {"a label grows", 0.5f, up, blue, "100", kPanel, Drawn::Part},
        {"the panel goes", 0.5f, up, blue, "100", kNone, Drawn::Part},
        {"a particle shows", 0.5f, up, blue, "100", kParticle, Drawn::Part},
        {"a bar reaching behind the eye shows", 0.5f, up, blue, "100", kBar, Drawn::Part},
        {"the bar goes", 0.5f, up, blue, "100", kNone, Drawn::Part},
        {"the box moves as the label changes, far apart", 0.5f, higher, blue, "101", kNone, Drawn::Part},
        {"the box goes half out", 0.5f, out, glass, "100", kNone, Drawn::Part},
        {"full scale", 1.0f, out, glass, "100", kNone, Drawn::All},
        {"full scale, the box moves", 1.0f, near, yellow, "100", kPanel, Drawn::Part},
        {"full scale, the same", 1.0f, near, yellow, "100", kPanel, Drawn::Nothing},
    };
    view.light = Lighting{};  // ambient light: the bar's sides, turned away from the light, still show
    auto draw = [&](const Step& step) {
        renderer->SetSceneScale(step.scale);
        Begin();
        renderer->DrawMesh({.kind = Kind::Box, .size = {3, 3, 0.5f}}, At3({0, 0, 2}), {0.2f, 0.6f, 0.2f, 1});
        renderer->DrawMesh({.kind = Kind::Box, .size = {0.8f, 0.8f, 0.8f}}, At3(step.box), step.color);
        const glm::vec3 line[] = {{-2, 1.5f, 0}, {2, 1.5f, 0}};
        renderer->DrawLines(line, {1, 1, 1, 1}, 0.05f);
        if (step.extras & kBar)
            renderer->DrawMesh({.kind = Kind::Box, .size = {0.2f, 0.2f, 4}}, At3({0.8f, 0, -5}),
                               {1, 0, 1, 1});
        if (step.extras & kParticle) {
            const Particle p{
                .position = {0.5f, -0.5f, 0}, .size = {0.4f, 0.4f}, .color = {1, 0.5f, 0, 1}, .round = true};
            renderer->DrawParticles({&p, 1});
        }
        const UiCanvas canvas = renderer->BeginUI();
        if (step.extras & kPanel)
            renderer->DrawQuad(
                {.pos = {100, 100}, .size = {500, 300}, .color = {1, 1, 1, 0.6f}, .cornerRadius = 60});
        renderer->DrawText(step.label, {0, canvas.size.y - 400}, {canvas.size.x, 300},
                           {.size = 200, .color = {1, 1, 1, 1}});
        Finish();
    };
    renderer->SetWindowKeepsFrame(true);
    std::vector<std::vector<uint8_t>> partial;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        draw(step);
        partial.push_back(pixels);
        const float drawn = renderer->LastFrameStats().windowDrawn;
        if (step.drawn == Drawn::All) {
            EXPECT_EQ(drawn, 1.0f);
        } else if (step.drawn == Drawn::Nothing) {
            EXPECT_EQ(drawn, 0.0f);
            EXPECT_EQ(renderer->LastFrameStats().drawCalls, 0);
        } else {
            EXPECT_GT(drawn, 0.0f);
            EXPECT_LT(drawn, 0.9f) << "the change was small";
        }
    }
    renderer->SetWindowKeepsFrame(false);
    renderer->SetSceneReuse(false);
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(steps[i].what);
        draw(steps[i]);
        EXPECT_EQ(renderer->LastFrameStats().windowDrawn, 1.0f);
        size_t differing = 0;
        for (size_t b = 0; b < pixels.size(); ++b) differing += pixels[b] != partial[i][b];
        EXPECT_EQ(differing, 0u) << "bytes that differ from the frame drawn whole";
    }
}

TEST_F(RenderTest, AFrameThatChangesNothingMakesNoDrawCallAndTheUiIsDrawnOnlyWhereItMustBe) {
    // The window keeps its frame (parts drawn again) or flips its buffers (drawn whole or not at all).
    // A panel in the top-left corner, a box in the middle: the box moving draws no UI where the window
    // keeps its frame.
    struct Step {
        const char* what;
        glm::vec3 box;
        bool keeps;
        float drawn;   // share of the window drawn: 0, 1, or -1 for a part
        bool uiDrawn;  // the UI made a draw call
    };
    const Step steps[] = {
        {"keeps: first frame", {0, 0, 0}, true, 1, true},
        {"keeps: the same again", {0, 0, 0}, true, 0, false},
        {"keeps: the box moves, away from the panel", {0.2f, 0, 0}, true, -1, false},
        {"keeps: the same again", {0.2f, 0, 0}, true, 0, false},
        {"flips: first frame", {0.2f, 0, 0}, false, 1, true},
        {"flips: the same again", {0.2f, 0, 0}, false, 0, false},
        {"flips: the box moves", {0, 0, 0}, false, 1, true},
        {"flips: the same again", {0, 0, 0}, false, 0, false},
    };
    bool keeps = false;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.keeps != keeps || &step == steps) renderer->SetWindowKeepsFrame(keeps = step.keeps);
        Begin();
        renderer->DrawMesh({.kind = Kind::Box, .size = {0.8f, 0.8f, 0.8f}}, At3(step.box), {1, 0, 0, 1});
        renderer->BeginUI();
        renderer->DrawQuad({.size = {200, 200}, .color = {1, 1, 1, 1}, .cornerRadius = 40});
        renderer->EndFrame();
        const Renderer::Stats& stats = renderer->LastFrameStats();
        if (step.drawn >= 0) {
            EXPECT_EQ(stats.windowDrawn, step.drawn);
        } else {
            EXPECT_GT(stats.windowDrawn, 0.0f);
            EXPECT_LT(stats.windowDrawn, 0.5f);
        }
        EXPECT_EQ(stats.uiDrawCalls > 0, step.uiDrawn);
        if (step.drawn == 0) {
            EXPECT_EQ(stats.drawCalls, 0) << "nothing changed";
        }
    }
}

TEST_F(RenderTest, TheWholeUiGoesInOneDrawCallFromOneAtlas) {
    // Plain, rounded, filled (every method), a shape image and text: one texture, one program.
    Begin();
    const int star = renderer->AddUiImage({2, 2}, {0, 255, 255, 0});
    EXPECT_EQ(renderer->AddUiImage({2, 2}, {0, 255}), 0) << "too few bytes for its size";
    renderer->BeginUI();
    renderer->DrawQuad({.size = {1080, 200}, .color = {0, 0, 1, 1}});
    renderer->DrawQuad({.pos = {100, 300}, .size = {400, 200}, .color = {1, 1, 1, 1}, .cornerRadius = 50});
    for (FillMethod fill : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360})
        renderer->DrawQuad({.pos = {100, 600},
                            .size = {300, 300},
                            .color = {1, 0, 0, 1},
                            .cornerRadius = 150,
                            .fill = fill,
                            .fillAmount = 0.6f});
    renderer->DrawQuad({.pos = {600, 600}, .size = {300, 300}, .color = {1, 1, 0, 1}, .image = star});
    renderer->DrawText("42", {0, 1000}, {1080, 300}, {.size = 200, .color = {1, 1, 1, 1}});
    Finish();
    EXPECT_EQ(renderer->LastFrameStats().uiBatches, 1);
    EXPECT_EQ(renderer->LastFrameStats().uiDrawCalls, 1);
    ExpectNear(At(kSize / 2, 10), {0, 0, 255});  // plain: the white block times the colour, exactly
}

TEST_F(RenderTest, SceneEdgesAreSmoothedEitherWay) {
    // A red face tilted on black: without smoothing every pixel is one or the other.
    for (SceneAntiAliasing aa : {SceneAntiAliasing::EdgeFilter, SceneAntiAliasing::Msaa4}) {
        SCOPED_TRACE(int(aa));
        renderer->SetSceneAntiAliasing(aa);
        Begin();
        renderer->DrawMesh({.kind = Kind::Box, .size = {2, 2, 2}},
                           glm::rotate(glm::mat4(1), 0.4f, glm::vec3(0, 0, 1)), {1, 0, 0, 1});
        Finish();
        int blended = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) blended += At(x, y).r > 40 && At(x, y).r < 215;
        EXPECT_GT(blended, 40);
        ExpectNear(At(kSize / 2, kSize / 2), {255, 0, 0});
    }
}

TEST_F(RenderTest, SavePngWritesTheFrame) {
    view.clearColor = {0.2f, 0.4f, 0.6f, 1};
    Begin();
    Finish();
    const auto path = std::filesystem::temp_directory_path() / "packwise-render-test.png";
    ASSERT_TRUE(renderer->SavePng(path.string()));
    int w = 0, h = 0, n = 0;
    stbi_uc* png = stbi_load(path.string().c_str(), &w, &h, &n, 3);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, kSize);
    EXPECT_EQ(h, kSize);
    ExpectNear({png[0], png[1], png[2]}, {51, 102, 153}, 2);
    stbi_image_free(png);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace pw
