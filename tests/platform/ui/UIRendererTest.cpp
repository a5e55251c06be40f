// The UI draw list through the real renderer: positions land where the layout says (top-left
// origin on screen), procedural shapes and fills cut the right pixels, labels produce glyphs.
#include "platform/ui/UIRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/render/GlDriverPin.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/UIBuilder.h"

namespace pw {
namespace {

constexpr glm::ivec2 kSize{216, 384};  // the reference canvas at a fifth

class UIRendererTest : public testing::Test {
protected:
    void SetUp() override {
        window = OpenTestWindow({.size = kSize, .msaaSamples = 0});
        if (!window) GTEST_SKIP() << "no GL context available";
        renderer = Renderer::Create();
        ASSERT_NE(renderer, nullptr);
        engine.input().SetScreenSize(window->Size());
    }
    void Draw() {
        SceneView view;
        view.clearColor = {0, 0, 0, 1};
        renderer->BeginFrame(window->DrawableSize(), view);
        UIRenderer ui(*renderer);  // its textures must live until the frame ends
        ui.DrawCanvases();
        renderer->EndFrame();
        glm::ivec2 size;
        ASSERT_TRUE(renderer->ReadPixels(pixels, size));
        ASSERT_EQ(size, kSize);
    }
    glm::ivec3 At(int x, int y) const {
        const uint8_t* p = &pixels[(size_t(y) * size_t(kSize.x) + size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }

    Engine engine;
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::vector<uint8_t> pixels;
};

TEST_F(UIRendererTest, WidgetsLandWhereTheLayoutPutsThem) {
    UIBuilder canvas = UIBuilder::Canvas("Canvas");
    // 200 x 200 units at the top-left corner: 40 x 40 pixels.
    canvas.Child("Red").At({0, 1}, {0, 0}, {200, 200}).Image(Color{1, 0, 0, 1});
    // A star filling the middle 600 x 600 units: its centre is inside, its rect's corners are not.
    canvas.Child("Star")
        .At({0.5f, 0.5f}, {0, 0}, {600, 600})
        .Image(Color{1, 1, 1, 1}, Sprite::Shape(UIShape::Star, Color{0, 1, 0, 1}));
    // A bar along the bottom, filled from the left to a quarter.
    canvas.Child("Bar")
        .Anchors({0, 0}, {1, 0})
        .Pivot({0.5f, 0})
        .Size({0, 200})
        .Image(Color{0, 0, 1, 1})
        .Fill(Image::FillMethod::Horizontal, 0, 0.25f);
    canvas.Child("Label").At({0.5f, 1}, {0, -300}, {800, 200}).Text("LEVEL 3", 120, Color{1, 1, 1, 1});
    Draw();

    EXPECT_EQ(At(20, 20), glm::ivec3(255, 0, 0));
    EXPECT_EQ(At(60, 20), glm::ivec3(0, 0, 0));
    EXPECT_EQ(At(108, 192), glm::ivec3(0, 255, 0));
    EXPECT_EQ(At(52, 134), glm::ivec3(0, 0, 0)) << "outside the star, inside its rect";
    EXPECT_EQ(At(20, 374), glm::ivec3(0, 0, 255));
    EXPECT_EQ(At(150, 374), glm::ivec3(0, 0, 0)) << "beyond the fill";
    EXPECT_GT(renderer->LastFrameStats().glyphs, 0);
}

}  // namespace
}  // namespace pw
