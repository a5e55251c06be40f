// Every full-screen screen and popup, and the HUD with every play control on show, on the four
// screen shapes, the banner showing, with videos ready and with none: each button lies inside the
// safe part of the screen above the banner, a press at its middle reaches it (nothing covers it),
// no two buttons overlap, no badge (a video button's star or its loading ring) covers a caption, and
// no text is wider than its frame (measured with the game's font at the size it is drawn). The rects
// are the console's `ui` rects, the hit test the UI's own. (PhoneLayoutTest keeps the HUD off the
// play area.)
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ads/UIBanner.h"
#include "app/UiQuery.h"
#include "gameplay/GameSceneTest.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Font.h"
#include "platform/system/DeviceInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/GameScreen.h"
#include "screens/SkipButton.h"
#include "screens/UIManager.h"
#include "screens/VideoButton.h"

namespace pw {
namespace {

struct Phone {
    const char* name;
    glm::ivec2 size;
};

struct Screen {
    const char* name;  ///< the screen's name in the `ui` answer
    std::function<void(GamePlay&)> open;
    float seconds = 3;  ///< looked at this long after it opened: its animations done, late buttons shown
};

const Phone kPhones[] = {
    {"hd", {720, 1280}}, {"fullHd", {1080, 1920}}, {"tall", {1080, 2400}}, {"landscape", {1920, 1080}}};

// The HUD of a level in play, every control it can show on at once.
void ShowEveryPlayControl(GamePlay&) {
    GameScreen* hud = UIManager::Instance->GameScreen.get();
    hud->OnGameRunning();
    hud->OnPlaceObject();
    hud->CanNextLevel(true);
    hud->gameObject().GetComponentInChildren<SkipButton>(true)->Button->SetActive(true);
}

const Screen kScreens[] = {
    {"GameScreen", ShowEveryPlayControl, 0.05f},
    {"MainScreen", [](GamePlay& gp) { gp.EnterHallState(); }},
    {"SettingScreen", [](GamePlay&) { UIManager::Instance->ShowSettingScreen(); }},
    {"ShopScreen", [](GamePlay& gp) { gp.ShowSkinShop(); }},
    {"SuccScreen", [](GamePlay& gp) { gp.GameSuccess(); }},
    {"FailScreen", [](GamePlay& gp) { gp.GameFail(); }},
    {"ReviveScreen", [](GamePlay&) { UIManager::Instance->ShowReviveScreen(); }},
    {"ReviveScreen2", [](GamePlay&) { UIManager::Instance->ShowReviveScreen2(); }},
    {"CoinReward", [](GamePlay& gp) { gp.ShowCoinReward(); }},
    {"SkinReward", [](GamePlay& gp) { gp.ShowSkinReward(); }, 1},
    {"PausedScreen", [](GamePlay&) { UIManager::Instance->ShowPausedScreen(); }},
};

struct Case {
    Phone phone;
    Screen screen;
    bool videos;  ///< a video ready (a video button shows its star) or none (its loading ring)
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.screen.name << " at " << c.phone.name << (c.videos ? "" : " without videos");
}

std::unique_ptr<Font> font;  // the game's font, for measuring texts as they are drawn

struct Box2 {
    float x0, y0, x1, y1;
};

Box2 BoxOf(const nlohmann::ordered_json& w) {
    const auto& r = w["rect"];
    return {r[0], r[1], float(r[0]) + float(r[2]), float(r[1]) + float(r[3])};
}

// Pixels two boxes share along the narrower axis of their overlap (0 when apart).
float Overlap(const Box2& a, const Box2& b) {
    const float w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
    const float h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
    return w > 0 && h > 0 ? std::min(w, h) : 0;
}

std::ostream& operator<<(std::ostream& os, const Box2& b) {
    return os << "[" << b.x0 << ", " << b.y0 << ", " << b.x1 << ", " << b.y1 << "]";
}

const Image* ImageAt(const GameObject& parent, const char* path) {
    const Transform* t = parent.transform().Find(path);
    return t && t->gameObject().activeInHierarchy() ? t->gameObject().GetComponent<Image>() : nullptr;
}

float Distance(Color a, Color b) { return glm::length(glm::vec3(a.r - b.r, a.g - b.g, a.b - b.b)); }

// A raised button (base, face, caption) reads: its face stands out from the card it lies on, and no
// badge on it covers its caption's glyphs.
void ExpectReadable(const GameObject& button) {
    const Image* face = ImageAt(button, "Face");
    if (!face) return;
    for (const Transform* t = button.transform().parent(); t; t = t->parent())
        if (const Image* card = ImageAt(t->gameObject(), "Face")) {
            EXPECT_GT(Distance(face->color(), card->color()), 0.1f) << "its face does not show on its card";
            break;
        }
    const Text* label = face->transform().Find("Label")
                            ? face->transform().Find("Label")->gameObject().GetComponent<Text>()
                            : nullptr;
    if (!label || label->text().empty()) return;
    const Rect lr = label->GetComponent<RectTransform>()->ScreenRect();
    const float perUnit = lr.width / std::max(label->GetComponent<RectTransform>()->rect().width, 1.0f);
    const glm::vec2 need = font->Measure(label->text(), int(std::lround(label->fontSize() * perUnit)));
    const Box2 glyphs{lr.center().x - need.x / 2, lr.center().y - need.y / 2, lr.center().x + need.x / 2,
                      lr.center().y + need.y / 2};
    for (int i = 0; i < button.transform().childCount(); ++i) {
        const GameObject& badge = button.transform().GetChild(i)->gameObject();
        if (badge.name() == "Base" || badge.name() == "Face" || !badge.activeInHierarchy()) continue;
        const auto* rt = badge.GetComponent<RectTransform>();
        if (!rt || !badge.GetComponent<Image>()) continue;
        const Rect br = rt->ScreenRect();
        EXPECT_LE(Overlap(glyphs, {br.x, br.y, br.x + br.width, br.y + br.height}), 2.0f)
            << "its badge " << badge.name() << " covers '" << label->text() << "'";
    }
}

bool IsAncestor(const GameObject& a, const GameObject& b) {
    for (const Transform* t = b.transform().parent(); t; t = t->parent())
        if (&t->gameObject() == &a) return true;
    return false;
}

class ScreenLayoutTest : public test::GameSceneTest, public ::testing::WithParamInterface<Case> {
protected:
    static void SetUpTestSuite() { font = Font::Load(PACKWISE_FONT); }
    static void TearDownTestSuite() { font.reset(); }
};

TEST_P(ScreenLayoutTest, EveryButtonReachableAndEveryTextInItsFrame) {
    const Phone& phone = GetParam().phone;
    const Screen& screen = GetParam().screen;
    ASSERT_NE(font, nullptr);
    engine.input().SetScreenSize(phone.size);
    const glm::vec2 size(phone.size);
    Boot(1);
    Settle();
    ASSERT_TRUE(player.Until([] { return UIBanner::FrameHeightPx() > 0; })) << "no banner showed";
    screen.open(gp());
    // Long enough for every opening animation and for buttons revealed after a moment.
    ASSERT_TRUE(player.Until([&] { return !UiQuery::Widgets(screen.name).empty(); }, 600))
        << screen.name << " never opened";
    player.Seconds(screen.seconds);
    // Each video button as it looks with a video ready (its star) or with none (its loading ring).
    std::vector<VideoButton*> videoButtons;
    for (Scene* scene : engine.scenes().AllScenes())
        for (GameObject* root : scene->GetRootGameObjects()) {
            std::vector<VideoButton*> found;
            root->GetComponentsInChildren(found);
            videoButtons.insert(videoButtons.end(), found.begin(), found.end());
        }
    for (VideoButton* vb : videoButtons) {
        if (GetParam().videos)
            vb->Enable(true);
        else
            vb->Disable(true);
    }
    const SafeInsets safe = DeviceInfo::safeInsets();
    const float bottom = size.y - std::max(UIBanner::FrameHeightPx(), float(safe.bottom));

    const auto widgets = UiQuery::Widgets(screen.name);
    const auto objects = UiQuery::WidgetObjects(screen.name);
    ASSERT_FALSE(widgets.empty()) << screen.name << " closed by itself";
    ASSERT_EQ(widgets.size(), objects.size());
    std::vector<std::pair<const GameObject*, Box2>> buttons;
    for (size_t i = 0; i < objects.size(); ++i) {
        const GameObject& go = *objects[i];
        const auto& w = widgets[i];
        const Box2 r = BoxOf(w);
        SCOPED_TRACE(go.name() + " " + testing::PrintToString(r));
        if (w["kind"] == "button") {
            EXPECT_TRUE(r.x0 >= -1 && r.y0 >= safe.top - 1 && r.x1 <= size.x + 1 && r.y1 <= bottom + 1)
                << "lies outside the safe part above the banner (" << bottom << ")";
            if (w["interactable"] == true) {
                const GameObject* top =
                    EventSystem::current()->RaycastTop({(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2});
                EXPECT_TRUE(top && top->GetComponentInParent<Button>() == go.GetComponent<Button>())
                    << "covered by " << (top ? top->name() : "nothing");
            }
            for (const auto& [other, box] : buttons)
                if (!IsAncestor(*other, go)) {
                    EXPECT_LE(Overlap(box, r), 2.0f) << "overlaps " << other->name() << " " << box;
                }
            buttons.emplace_back(&go, r);
            ExpectReadable(go);
        }
        const Text* text = go.GetComponent<Text>();
        if (!text || !text->enabled() || text->text().empty()) continue;
        // Measured at the pixel size it is drawn at: its font size scaled as its rect is.
        const auto* rt = go.GetComponent<RectTransform>();
        const float units = rt->rect().width;
        if (units <= 0) continue;
        const float perUnit = (r.x1 - r.x0) / units;
        const float wrap = text->wrap() ? r.x1 - r.x0 : 0;
        const glm::vec2 need =
            font->Measure(text->text(), int(std::lround(text->fontSize() * perUnit)), wrap);
        EXPECT_LE(need.x, r.x1 - r.x0 + 2) << "'" << text->text() << "' is wider than its frame";
        if (text->wrap()) {
            EXPECT_LE(need.y, r.y1 - r.y0 + 2) << "'" << text->text() << "' is taller than its frame";
        }
    }
}

std::vector<Case> Cases() {
    std::vector<Case> out;
    for (const Phone& phone : kPhones)
        for (const Screen& screen : kScreens)
            for (bool videos : {true, false}) out.push_back({phone, screen, videos});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayoutTest, ::testing::ValuesIn(Cases()), [](const auto& p) {
    return std::string(p.param.screen.name) + "At" + p.param.phone.name + (p.param.videos ? "" : "NoVideo");
});

}  // namespace
}  // namespace pw
