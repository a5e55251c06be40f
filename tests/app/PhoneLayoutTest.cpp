// The HUD on four phone and tablet shapes, on the first level and on the widest ones (four boxes on
// shelves, a basket row wider than the screen), with a box open, a basket selected and every play
// control on show: no button (nor the progress bar and its stars) leaves the screen's safe area or
// covers the fridge, the open box or a basket. The play area is what the game camera projects of
// them, the buttons are the console's `ui` rects. The raised boxes stand on shelves in view, and
// the opening door leaves stay behind the basket row.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <vector>

#include "ads/UIBanner.h"
#include "app/UiQuery.h"
#include "gameplay/BasketController.h"
#include "gameplay/BasketManager.h"
#include "gameplay/BasketObject.h"
#include "gameplay/BoxConroller.h"
#include "gameplay/FridgeConroller.h"
#include "gameplay/FridgeShelves.h"
#include "gameplay/FridgeSkin.h"
#include "gameplay/GameSceneTest.h"
#include "gameplay/Level.h"
#include "gameplay/LevelManager.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/system/DeviceInfo.h"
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
    std::optional<SafeInsets> insets;  ///< as the phone reports them; none: the shape's default
};

struct Case {
    Phone phone;
    int level;
};

// Failures name the case, not its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.phone.name << " level " << c.level; }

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

// World bounds around `renderers`.
Bounds WorldBox(const std::vector<MeshRenderer*>& renderers) {
    Vector3 lo(1e9f), hi(-1e9f);
    for (const MeshRenderer* r : renderers) {
        lo = glm::min(lo, r->bounds().min());
        hi = glm::max(hi, r->bounds().max());
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

class PhoneLayoutTest : public test::GameSceneTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override { DeviceInfo::SetSafeInsets(GetParam().phone.insets); }
    void TearDown() override { DeviceInfo::SetSafeInsets(std::nullopt); }
};

TEST_P(PhoneLayoutTest, HudButtonsStayOnScreenAndOffThePlayArea) {
    const Phone& phone = GetParam().phone;
    const glm::vec2 screen(phone.size);
    engine.input().SetScreenSize(phone.size);
    const SafeInsets safe = DeviceInfo::safeInsets();
    Boot(GetParam().level);
    Settle();
    LevelManager& lm = *LevelManager::Instance;

    // Every raised box stands on a shelf, and the shelves are in view.
    const auto* shelves = lm.Level->GetComponent<FridgeShelves>();
    ASSERT_NE(shelves, nullptr);
    for (const Ref<BaseBoxGrid>& grid : lm.baseboxGrids) {
        const float bottom = WorldBox(RenderersOf(grid->gameObject())).min().y;
        if (bottom < 0.1f) continue;  // on the cabinet's floor
        const bool onShelf = std::ranges::any_of(shelves->shelves(), [&](const Ref<MeshRenderer>& s) {
            return std::abs(s->bounds().max().y - bottom) < 0.005f;
        });
        EXPECT_TRUE(onShelf) << grid->gameObject().name() << " floats at y " << bottom;
    }
    for (const Ref<MeshRenderer>& s : shelves->shelves()) {
        const Box2 r = Projected({s.get()});
        EXPECT_TRUE(r.x0 >= 0 && r.x1 <= screen.x && r.y0 >= 0 && r.y1 <= screen.y)
            << "a shelf is out of view";
    }

    // The door's leaves swing out behind the basket row (the camera looks along +x), never across it.
    std::vector<MeshRenderer*> baskets, leaves;
    for (const Ref<BasketController>& b : BasketManager::Instance->BasketControllers)
        for (int i = 0; i < b->transform().childCount(); ++i) {  // the tray, not the goods in it
            GameObject& part = b->transform().GetChild(i)->gameObject();
            if (!part.GetComponent<BasketObject>()) part.GetComponentsInChildren(baskets);
        }
    for (const char* leaf : {"Door", "DoorLeft"})
        lm.Level->transform().Find(leaf)->gameObject().GetComponentsInChildren(leaves);
    const float rowBack = WorldBox(baskets).max().x;
    player.Tap(player.DoorPoint());
    for (int frame = 0; frame < 48; frame += 4) {
        EXPECT_GT(WorldBox(leaves).min().x, rowBack)
            << "the door crosses the basket row " << frame << " frames in";
        player.Frames(4);
    }
    player.Tap(player.BoxPoint(0));
    player.Seconds(1.2f);
    ASSERT_TRUE(lm.ActiveBox && lm.ActiveBox->IsReady);
    // A selected basket rises and grows: it still keeps clear of the buttons.
    player.Tap(player.BasketPoint(0));
    player.Seconds(0.6f);
    // The banner shows a few seconds after the start, over the bottom of the screen.
    ASSERT_TRUE(player.Until([] { return UIBanner::FrameHeightPx() > 0; })) << "no banner showed";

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
    const Rect banner = UIBanner::Instance->Banner->ScreenRect();
    for (const auto& [what, area] : play)
        EXPECT_LE(Overlap({banner.x, banner.y, banner.x + banner.width, banner.y + banner.height}, area),
                  2.0f)
            << "the banner covers the " << what;

    // Arrows show at the sides where the row runs on beyond the screen (checked where the row's end
    // is clearly in or out).
    float rowLeft = 1e9f, rowRight = -1e9f;
    for (const auto& [what, area] : play)
        if (what.starts_with("basket"))
            rowLeft = std::min(rowLeft, area.x0), rowRight = std::max(rowRight, area.x1);
    auto shown = [](const std::string& name) {
        for (const auto& w : UiQuery::Widgets("GameScreen"))
            if (w["name"] == name) return true;
        return false;
    };
    if (std::abs(rowLeft) > 20) {
        EXPECT_EQ(shown("RowMoreLeft"), rowLeft < 0) << "row's left end at " << rowLeft;
    }
    if (std::abs(rowRight - screen.x) > 20) {
        EXPECT_EQ(shown("RowMoreRight"), rowRight > screen.x) << "row's right end at " << rowRight;
    }

    int checked = 0;
    for (const auto& w : UiQuery::Widgets("GameScreen")) {
        const std::string name = w["name"];
        if (w["kind"] != "button" && name != "Track" && !name.starts_with("Star")) continue;
        ++checked;
        const auto& rc = w["rect"];
        const Box2 r{rc[0], rc[1], float(rc[0]) + float(rc[2]), float(rc[1]) + float(rc[3])};
        SCOPED_TRACE(name);
        EXPECT_TRUE(r.x0 >= 0 && r.y0 >= safe.top && r.x1 <= screen.x && r.y1 <= screen.y - safe.bottom)
            << "leaves the safe area: [" << r.x0 << ", " << r.y0 << ", " << r.x1 << ", " << r.y1 << "]";
        for (const auto& [what, area] : play)
            EXPECT_LE(Overlap(r, area), 2.0f) << "covers the " << what << " [" << area.x0 << ", " << area.y0
                                              << ", " << area.x1 << ", " << area.y1 << "]";
    }
    EXPECT_GE(checked, 8) << "the play controls were not all on show";
}

const Phone kPhones[] = {{"hd", {720, 1280}, {}},
                         {"fullHd", {1080, 1920}, {}},
                         {"tall", {1080, 2400}, {}},  // a cut-out and a gesture bar by default
                         {"landscape", {1920, 1080}, {}},
                         {"cutout", {1080, 2340}, SafeInsets{130, 63}}};
// 1: one box, two baskets; 28: four boxes on shelves and seven baskets, wider than the screen.
std::vector<Case> Cases() {
    std::vector<Case> out;
    for (const Phone& phone : kPhones)
        for (int level : {1, 28}) out.push_back({phone, level});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Phones, PhoneLayoutTest, ::testing::ValuesIn(Cases()), [](const auto& p) {
    return std::string(p.param.phone.name) + "Level" + std::to_string(p.param.level);
});

}  // namespace
}  // namespace pw
