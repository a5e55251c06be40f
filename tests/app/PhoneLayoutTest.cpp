// The HUD on four phone and tablet shapes, with a box open and every play control on show: no
// button (nor the progress bar) leaves the screen or covers the fridge, the open box or a basket.
// The play area is what the game camera projects of them, the buttons are the console's `ui` rects.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/UiQuery.h"
#include "gameplay/BasketController.h"
#include "gameplay/BasketManager.h"
#include "gameplay/BoxConroller.h"
#include "gameplay/FridgeConroller.h"
#include "gameplay/FridgeSkin.h"
#include "gameplay/GameSceneTest.h"
#include "gameplay/LevelManager.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/render/MeshRenderer.h"
#include "screens/GameScreen.h"
#include "screens/SkipButton.h"
#include "screens/UIManager.h"

namespace pw {
namespace {

struct Box2 {
    float x0, y0, x1, y1;
};

struct Phone {
    const char* name;
    glm::ivec2 size;
};

// Screen box (pixels, top-left origin) around what the main camera shows of `renderers`.
Box2 Projected(const std::vector<MeshRenderer*>& renderers) {
    Box2 r{1e9f, 1e9f, -1e9f, -1e9f};
    const Camera* cam = Camera::main();
    for (const MeshRenderer* mr : renderers) {
        const Bounds b = mr->bounds();
        for (int i = 0; i < 8; ++i) {
            const Vector3 corner =
                b.center + b.extents * Vector3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
            const Vector3 p = cam->WorldToScreenPoint(corner);
            r = {std::min(r.x0, p.x), std::min(r.y0, p.y), std::max(r.x1, p.x), std::max(r.y1, p.y)};
        }
    }
    return r;
}

std::vector<MeshRenderer*> RenderersOf(const GameObject& go) {
    std::vector<MeshRenderer*> out;
    go.GetComponentsInChildren(out);
    return out;
}

// Pixels two boxes share along the narrower axis of their overlap (0 when apart).
float Overlap(const Box2& a, const Box2& b) {
    const float w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
    const float h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
    return w > 0 && h > 0 ? std::min(w, h) : 0;
}

class PhoneLayoutTest : public test::GameSceneTest, public ::testing::WithParamInterface<Phone> {};

TEST_P(PhoneLayoutTest, HudButtonsStayOnScreenAndOffThePlayArea) {
    const glm::vec2 screen(GetParam().size);
    engine.input().SetScreenSize(GetParam().size);
    Boot();
    Settle();
    LevelManager& lm = *LevelManager::Instance;
    player.Tap(player.DoorPoint());
    player.Seconds(0.8f);
    player.Tap(player.BoxPoint(0));
    player.Seconds(1.2f);
    ASSERT_TRUE(lm.ActiveBox && lm.ActiveBox->IsReady);

    // Every control of a level in play on show.
    GameScreen* hud = UIManager::Instance->GameScreen.get();
    hud->OnGameRunning();
    hud->OnPlaceObject();
    hud->CanNextLevel(true);
    hud->gameObject().GetComponentInChildren<SkipButton>(true)->Button->SetActive(true);
    engine.Step();

    std::vector<std::pair<std::string, Box2>> play;
    play.emplace_back("open box", Projected(RenderersOf(lm.ActiveBox->gameObject())));
    for (const Ref<BasketController>& b : BasketManager::Instance->BasketControllers)
        play.emplace_back("basket " + b->gameObject().name(), Projected(RenderersOf(b->gameObject())));
    std::vector<MeshRenderer*> body;
    for (const Ref<MeshRenderer>& r : lm.fridgeController->GetComponentInParent<FridgeSkin>()->Body)
        body.push_back(r.get());
    play.emplace_back("fridge", Projected(body));

    for (const auto& [what, area] : play) ASSERT_LT(area.x0, area.x1) << what << " shows nothing";

    int checked = 0;
    for (const auto& w : UiQuery::Widgets("GameScreen")) {
        const std::string name = w["name"];
        if (w["kind"] != "button" && name != "Track") continue;
        ++checked;
        const auto& rc = w["rect"];
        const Box2 r{rc[0], rc[1], float(rc[0]) + float(rc[2]), float(rc[1]) + float(rc[3])};
        SCOPED_TRACE(name);
        EXPECT_TRUE(r.x0 >= 0 && r.y0 >= 0 && r.x1 <= screen.x && r.y1 <= screen.y)
            << "leaves the screen: [" << r.x0 << ", " << r.y0 << ", " << r.x1 << ", " << r.y1 << "]";
        for (const auto& [what, area] : play)
            EXPECT_LE(Overlap(r, area), 2.0f) << "covers the " << what << " [" << area.x0 << ", " << area.y0
                                              << ", " << area.x1 << ", " << area.y1 << "]";
    }
    EXPECT_GE(checked, 8) << "the play controls were not all on show";
}

INSTANTIATE_TEST_SUITE_P(Phones, PhoneLayoutTest,
                         ::testing::Values(Phone{"hd", {720, 1280}}, Phone{"fullHd", {1080, 1920}},
                                           Phone{"tall", {1080, 2400}}, Phone{"landscape", {1920, 1080}}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace pw
