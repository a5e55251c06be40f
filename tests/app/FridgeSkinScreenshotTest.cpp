// Two skins on the fridge, in real frames of the game's window (offscreen GL): the door shows each
// skin's colour. The pictures stay in the test's folder while it runs; the test fails when a window
// opens but a skin does not show.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>

#include "app/GameWindow.h"
#include "gameplay/FridgeSkin.h"
#include "gameplay/GameSceneTest.h"
#include "gameplay/LevelManager.h"
#include "gameplay/SkinLook.h"
#include "platform/core/Camera.h"
#include "platform/render/GlDriverPin.h"
#include "platform/render/MeshRenderer.h"
#include "support/TempDir.h"

namespace pw {
namespace {

using FridgeSkinScreenshotTest = test::GameSceneTest;

// Mean colour (0..1) of a 7x7 patch of the PNG `file` around pixel `at`.
Color PatchAt(const std::string& file, Vector2 at) {
    int w = 0, h = 0, n = 0;
    stbi_uc* png = stbi_load(file.c_str(), &w, &h, &n, 3);
    EXPECT_NE(png, nullptr) << file;
    if (!png) return {};
    float sum[3] = {0, 0, 0};
    int count = 0;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) {
            const int x = static_cast<int>(at.x) + dx, y = static_cast<int>(at.y) + dy;
            if (x < 0 || y < 0 || x >= w || y >= h) continue;
            for (int c = 0; c < 3; ++c) sum[c] += png[(y * w + x) * 3 + c] / 255.0f;
            ++count;
        }
    stbi_image_free(png);
    return {sum[0] / count, sum[1] / count, sum[2] / count, 1};
}

TEST_F(FridgeSkinScreenshotTest, TheDoorShowsTheColourOfEachSkin) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto opened = GameWindow::Open(engine, {.size = {270, 480}, .hidden = true});
    if (!opened) GTEST_SKIP() << opened.error;
    std::unique_ptr<GameWindow> window = std::move(*opened);
    PinGlDriver();
    Boot();

    // The lower half of the door, clear of the start hint.
    const Ref<MeshRenderer>& door =
        LevelManager::Instance->fridgeController->GetComponentInParent<FridgeSkin>()->Door[0];
    const Vector3 onDoor = door->transform().position() + Vector3(0, -0.7f, 0);
    const Vector3 pixel = Camera::main()->WorldToScreenPoint(onDoor);

    test::TempDir dir;
    Color seen[2];
    const int skins[2] = {0, 2};  // the classic pale blue door, the cherry red one
    for (int i = 0; i < 2; ++i) {
        Game::User().CoinSkin.SetValue(skins[i]);
        const std::string file = (dir / ("skin" + std::to_string(skins[i]) + ".png")).string();
        const Status shot = window->Screenshot(file);
        ASSERT_TRUE(shot) << shot.error;
        seen[i] = PatchAt(file, {pixel.x, pixel.y});
    }
    EXPECT_GT(seen[0].b, seen[0].r) << "the classic door is pale blue";
    EXPECT_GT(seen[1].r, seen[1].g + 0.3f) << "the cherry door is red";
    EXPECT_GT(seen[1].r, seen[1].b + 0.3f);
    EXPECT_GT(std::abs(seen[0].b - seen[1].b), 0.3f) << "two skins, two looks";
}

}  // namespace
}  // namespace pw
