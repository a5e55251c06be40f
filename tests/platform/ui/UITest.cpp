// UI widgets: rect layout on two screen sizes, topmost-first hit testing and the press/click rules,
// touches falling through to a full-screen pad, templates keeping their button bindings, animator
// states and the draw list the renderer consumes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIDrawList.h"

using namespace pw;

namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.width, w, 0.01f);
    EXPECT_NEAR(r.height, h, 0.01f);
}

// A full-screen touch surface that records what reaches it.
class SpyPad : public BehaviourOf<SpyPad>,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IDragHandler {
public:
    void OnPointerDown(const PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(const PointerEventData& e) override { Note("up", e); }
    void OnDrag(const PointerEventData& e) override { Note("drag", e); }
    std::vector<std::string> log;

private:
    void Note(const char* what, const PointerEventData& e) {
        log.push_back(what + std::to_string(e.pointerId));
    }
};

// Counts calls of a bound method (for template bindings).
class Counter : public BehaviourOf<Counter> {
public:
    void Hit() { ++hits; }
    int hits = 0;
};

class UITest : public ::testing::Test {
protected:
    UITest() {
        GameObject* es = GameObject::Create("EventSystem");
        system = es->AddComponent<EventSystem>();
    }
    UIBuilder MakeCanvas(const std::string& name, int order = 0) { return UIBuilder::Canvas(name, order); }
    // A transparent full-screen pad under everything else of `canvas`.
    SpyPad* AddPad(UIBuilder& canvas) {
        UIBuilder pad = canvas.Child("TouchPad").Stretch().Image(Color{0, 0, 0, 0});
        return pad.Add<SpyPad>();
    }
    UIBuilder AddButton(UIBuilder& parent, const std::string& name, glm::vec2 pos, int* clicks) {
        UIBuilder b = parent.Child(name).At({0.5f, 0.5f}, pos, {200, 200}).Image(Color{1, 1, 1, 1}).Button();
        b.button()->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    // Down and up at `at` (screen pixels from the top-left; the default screen is 1080 x 1920).
    void Tap(glm::vec2 at, int id = 0) {
        system->Process({PointerEvent::Down, id, at});
        system->Process({PointerEvent::Up, id, at});
    }

    Engine engine;
    EventSystem* system = nullptr;
};

TEST_F(UITest, LayoutFollowsAnchorsPivotAndOffsetsOnTwoScreens) {
    UIBuilder canvas = MakeCanvas("Canvas");
    UIBuilder centre = canvas.Child("Centre").Pos({0, 300}).Size({200, 100});
    UIBuilder corner = canvas.Child("Corner").At({1, 1}, {-20, -30}, {100, 50});
    UIBuilder stretch = canvas.Child("Stretch").Stretch(10, 20, 30, 40);
    UIBuilder bottomHalf = canvas.Child("BottomHalf").Anchors({0, 0}, {1, 0.5f}).Size({0, 0});
    UIBuilder onTop = bottomHalf.Child("OnTop").Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 0}).Pos({0, 10});

    struct Screen {
        glm::ivec2 pixels;
        float canvasW, canvasH, scale;
    };
    // Same aspect at half resolution, then a wider tablet where the canvas grows sideways.
    for (const Screen& s :
         {Screen{{540, 960}, 1080, 1920, 0.5f}, Screen{{1536, 2048}, 1440, 1920, 2048.0f / 1920}}) {
        SCOPED_TRACE(s.pixels.x);
        engine.input().SetScreenSize(s.pixels);
        const float W = s.canvasW, H = s.canvasH;
        ExpectRect(centre.rect()->CanvasRect(), W / 2 - 100, H / 2 + 300 - 50, 200, 100);
        ExpectRect(corner.rect()->CanvasRect(), W - 120, H - 80, 100, 50);
        ExpectRect(stretch.rect()->CanvasRect(), 10, 20, W - 40, H - 60);
        ExpectRect(onTop.rect()->CanvasRect(), W / 2 - 50, H / 2 + 10, 100, 100);
        // Screen pixels: top-left origin, scaled.
        ExpectRect(corner.rect()->ScreenRect(), (W - 120) * s.scale, 30 * s.scale, 100 * s.scale,
                   50 * s.scale);
    }

    // Offsets move one corner and keep the other.
    RectTransform* rt = centre.rect();
    engine.input().SetScreenSize({1080, 1920});
    const Rect before = rt->CanvasRect();
    rt->SetOffsetMin(rt->offsetMin() - glm::vec2(50, 0));
    rt->SetOffsetMax(rt->offsetMax() + glm::vec2(0, 25));
    ExpectRect(rt->CanvasRect(), before.x - 50, before.y, before.width + 50, before.height + 25);

    // A parent's scale grows its children about the parent's pivot.
    bottomHalf.Scale(2);
    ExpectRect(onTop.rect()->CanvasRect(), 540 - 100, 480 + (480 + 10) * 2, 200, 200);
}

TEST_F(UITest, TopmostGraphicTakesTheTouch) {
    UIBuilder canvas = MakeCanvas("Canvas");
    SpyPad* pad = AddPad(canvas);
    int a = 0, b = 0, c = 0, covered = 0, off = 0;
    AddButton(canvas, "A", {0, 0}, &a);
    AddButton(canvas, "B", {100, 0}, &b);  // later sibling, overlaps A's right half
    UIBuilder disabled = AddButton(canvas, "C", {0, -500}, &c);
    disabled.button()->SetInteractable(false);
    AddButton(canvas, "Covered", {0, 500}, &covered);
    UIBuilder overlay = MakeCanvas("Overlay", 5);
    overlay.Child("Panel").At({0.5f, 0.5f}, {0, 500}, {400, 400}).Image(Color{0, 0, 0, 0.5f});
    UIBuilder hidden = AddButton(canvas, "Hidden", {0, -800}, &off);
    hidden.Active(false);

    Tap({540 - 50, 960});   // A alone
    Tap({540 + 50, 960});   // A and B overlap: B is later
    Tap({540, 960 + 500});  // C, not interactable
    Tap({540, 960 - 500});  // covered by the overlay canvas's panel
    Tap({540, 960 + 800});  // a hidden button is not there
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 0) << "a non-interactable button is not clicked";
    EXPECT_EQ(covered, 0) << "a graphic of a higher canvas covers the button";
    EXPECT_EQ(off, 0);
    EXPECT_EQ(pad->log, (std::vector<std::string>{"down0", "up0"}))
        << "only the hidden button's touch falls through";

    // Down on A, up on B: neither clicks.
    system->Process({PointerEvent::Down, 0, {540 - 50, 960}});
    system->Process({PointerEvent::Up, 0, {540 + 150, 960}});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    // Down and up on the same button with a drag in between still clicks.
    system->Process({PointerEvent::Down, 0, {540 - 50, 960}});
    system->Process({PointerEvent::Drag, 0, {540 + 150, 960}});
    system->Process({PointerEvent::Up, 0, {540 - 60, 960}});
    EXPECT_EQ(a, 2);
}

TEST_F(UITest, CanvasGroupsGateRaycastsAndInteraction) {
    UIBuilder canvas = MakeCanvas("Canvas");
    SpyPad* pad = AddPad(canvas);
    int clicks = 0;
    UIBuilder panel = canvas.Child("Panel").Stretch();
    AddButton(panel, "Btn", {0, 0}, &clicks);

    panel.Group(1, false, true);
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(pad->log.empty()) << "a non-interactable group still blocks";

    panel.Group(1, true, false);
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(pad->log, (std::vector<std::string>{"down0", "up0"})) << "a group that lets touches through";

    panel.Group(1, true, true);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UITest, TouchPadReceivesWhatNoButtonTakes) {
    UIBuilder canvas = MakeCanvas("Canvas");
    SpyPad* pad = AddPad(canvas);
    int clicks = 0;
    AddButton(canvas, "Btn", {0, 0}, &clicks);
    // A label over the pad does not take touches.
    canvas.Child("Title").At({0.5f, 1}, {0, -100}, {600, 100}).Text("LEVEL 1", 60, Color{});

    // Through the engine's input slot, two fingers: the pad gets the first finger's touch in full,
    // including drags over the button; the second finger starts on the button and never reaches it.
    Input& in = engine.input();
    in.Push({PointerEvent::Down, 1, {100, 1500}});
    in.Push({PointerEvent::Drag, 1, {540, 960}});
    in.Push({PointerEvent::Down, 2, {540, 960}});
    in.Push({PointerEvent::Drag, 2, {560, 970}});
    in.Push({PointerEvent::Up, 2, {540, 960}});
    in.Push({PointerEvent::Up, 1, {540, 960}});
    in.Push({PointerEvent::Down, 3, {540, 100}});  // on the label
    in.Push({PointerEvent::Up, 3, {540, 100}});
    engine.Step();
    EXPECT_EQ(pad->log, (std::vector<std::string>{"down1", "drag1", "up1", "down3", "up3"}));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(system->IsPointerPressed(1));

    // Without an enabled event system, nothing is routed.
    system->SetEnabled(false);
    in.Push({PointerEvent::Down, 4, {100, 1500}});
    engine.Step();
    EXPECT_EQ(pad->log.size(), 5u);
}

TEST_F(UITest, TemplateCopyClicksItsOwnTarget) {
    auto proto = GameObject::CreateDetached("Screen");
    UIBuilder root(proto.get());
    root.Stretch();
    Counter* protoCounter = root.Add<Counter>();
    root.Child("Btn")
        .At({0.5f, 0.5f}, {0, 0}, {200, 200})
        .Image(Color{})
        .Button()
        .OnClick(protoCounter, &Counter::Hit);

    UIBuilder canvas = MakeCanvas("Canvas");
    GameObject* copy = Instantiate(*proto, &canvas.transform());
    Tap({540, 960});
    EXPECT_EQ(copy->GetComponent<Counter>()->hits, 1);
    EXPECT_EQ(protoCounter->hits, 0);

    // A bound target that is gone is skipped.
    Destroy(copy->GetComponent<Counter>());
    engine.Step();
    Tap({540, 960});
}

TEST_F(UITest, ButtonTintsWhilePressedAndWhenDisabled) {
    UIBuilder canvas = MakeCanvas("Canvas");
    int clicks = 0;
    UIBuilder b = AddButton(canvas, "Btn", {0, 0}, &clicks);
    Button* btn = b.button();
    system->Process({PointerEvent::Down, 0, {540, 960}});
    EXPECT_TRUE(btn->isPressed());
    EXPECT_EQ(b.image()->tint(), btn->pressedColor());
    system->Process({PointerEvent::Up, 0, {540, 960}});
    EXPECT_EQ(b.image()->tint(), (Color{1, 1, 1, 1}));
    btn->SetInteractable(false);
    EXPECT_EQ(b.image()->tint(), btn->disabledColor());
}

// What a button inherits is looked up again only when the tree changes: each change below must
// reach its tint by the next frame, and its answer to IsInteractable at once.
TEST_F(UITest, ButtonTintFollowsEveryChangeOfWhatItInherits) {
    UIBuilder canvas = MakeCanvas("Canvas");
    UIBuilder outer = canvas.Child("Outer").Stretch().Group(1, true, true);
    UIBuilder free = canvas.Child("Free").Stretch();
    int clicks = 0;
    UIBuilder b = AddButton(outer, "Btn", {0, 0}, &clicks);
    Button* btn = b.button();
    CanvasGroup* group = outer.go()->GetComponent<CanvasGroup>();
    CanvasGroup* added = nullptr;
    engine.Step();

    struct Step {
        const char* change;
        std::function<void()> apply;
        bool usable;
    };
    const Step steps[] = {
        {"enclosing group made non-interactable", [&] { group->SetInteractable(false); }, false},
        {"that group disabled", [&] { group->SetEnabled(false); }, true},
        {"that group enabled again", [&] { group->SetEnabled(true); }, false},
        {"button moved out from under it", [&] { b.go()->transform().SetParent(&free.transform()); }, true},
        {"a non-interactable group added above",
         [&] {
             added = free.go()->AddComponent<CanvasGroup>();
             added->SetInteractable(false);
         },
         false},
        {"that group destroyed", [&] { DestroyImmediate(added); }, true},
        {"moved back under the first group", [&] { b.go()->transform().SetParent(&outer.transform()); },
         false},
        {"the first group's object deactivated and activated",
         [&] {
             group->SetInteractable(true);
             outer.go()->SetActive(false);
             outer.go()->SetActive(true);
         },
         true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        step.apply();
        EXPECT_EQ(btn->IsInteractable(), step.usable);
        engine.Step();
        EXPECT_EQ(b.image()->tint(), (step.usable ? Color{1, 1, 1, 1} : btn->disabledColor()));
    }
    btn->SetDisabledColor(Color{1, 0, 0, 1});
    group->SetInteractable(false);
    engine.Step();
    EXPECT_EQ(b.image()->tint(), (Color{1, 0, 0, 1})) << "a new tint colour shows at the next frame";
}

TEST_F(UITest, AnimatorPlaysNamedStatesAndReportsTheirEnd) {
    UIBuilder canvas = MakeCanvas("Canvas");
    UIBuilder b = canvas.Child("Btn")
                      .Anim("Click", AnimClip::Pulse(1.2f, 0.25f))
                      .Anim("Add", AnimClip::RiseFade(100, 0.5f));
    Animator* anim = b.go()->GetComponent<Animator>();
    int ends = 0;
    anim->onStateEnd.AddListener([&] { ++ends; });

    anim->Play("Click");
    float peak = 1;
    for (int i = 0; i < 30; ++i) {
        engine.Step();
        peak = std::max(peak, b.transform().localScale().x);
    }
    EXPECT_NEAR(peak, 1.2f, 0.02f);
    EXPECT_FLOAT_EQ(b.transform().localScale().x, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(anim->isPlaying());

    // Replaying from the start restarts; the rise ends back at full offset with alpha 0.
    anim->Play("Add");
    engine.Frames(40);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(anim->currentState(), "Add");
    EXPECT_NEAR(b.rect()->anchoredPosition().y, 100, 0.01f);
    EXPECT_NEAR(b.go()->GetComponent<CanvasGroup>()->alpha(), 0, 0.01f);

    LogCapture logs;
    anim->Play("Nope");
    EXPECT_TRUE(logs.Contains("Nope"));
    EXPECT_EQ(anim->currentState(), "Add");
}

TEST_F(UITest, DrawListInRendererSpace) {
    engine.input().SetScreenSize({540, 960});
    UIBuilder canvas = MakeCanvas("Canvas");
    canvas.Child("Bar")
        .At({0, 1}, {20, -40}, {300, 60})
        .Image(Color{0, 1, 0, 1}, UIShape::Pill)
        .Fill(Image::FillMethod::Horizontal, 0, 0.25f);
    UIBuilder faded = canvas.Child("Faded").Stretch().Group(0.5f);
    faded.Child("Star").Image(Color{1, 1, 1, 1}, Sprite::Shape(UIShape::Star, Color{1, 0.8f, 0, 1}));
    faded.Child("Label").Text("LEVEL 3", 64, Color{1, 1, 1, 1});
    canvas.Child("Invisible").Image(Color{1, 1, 1, 0});
    UIBuilder over = MakeCanvas("Over", 1);
    over.Child("Top").Image(Color{1, 0, 0, 1});
    MakeCanvas("Under", -1).Child("Bottom").Image(Color{0, 0, 1, 1});

    UIDrawList list;
    list.Build();
    ASSERT_EQ(list.items().size(), 5u) << "transparent items are left out";
    const auto& items = list.items();
    EXPECT_EQ(items[0].color, glm::vec4(0, 0, 1, 1)) << "lower sorting order first";
    EXPECT_EQ(items[4].color, glm::vec4(1, 0, 0, 1)) << "higher sorting order last";

    const UIDrawItem& b = items[1];
    EXPECT_TRUE(b.filled);
    EXPECT_FLOAT_EQ(b.fillAmount, 0.25f);
    EXPECT_EQ(b.sprite.shape, UIShape::Pill);
    glm::vec2 corners[4];
    b.ScreenCorners(list.canvas(), corners);
    EXPECT_NEAR(corners[0].x, 10, 0.01f);  // top-left, at half scale
    EXPECT_NEAR(corners[0].y, 20, 0.01f);
    EXPECT_NEAR(corners[2].x, 160, 0.01f);
    EXPECT_NEAR(corners[2].y, 50, 0.01f);

    const UIDrawItem& star = items[2];
    EXPECT_EQ(star.sprite.shape, UIShape::Star);
    EXPECT_NEAR(star.color.g, 0.8f, 1e-5f) << "the shape's own colour";
    EXPECT_NEAR(star.color.a, 0.5f, 1e-5f) << "the group's alpha";
    EXPECT_EQ(items[3].kind, UIDrawItem::Kind::Text);
    EXPECT_EQ(items[3].text, "LEVEL 3");
    EXPECT_NEAR(items[3].color.a, 0.5f, 1e-5f);
}

}  // namespace
