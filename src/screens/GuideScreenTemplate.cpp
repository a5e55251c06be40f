// The tutorial overlay's look: a caption under the top bar and a pointing hand that the guide moves
// onto the target, plus a finger over the undo button. Nothing of it takes touches.
#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "screens/GuideScreen.h"
#include "screens/ScreenTemplates.h"
#include "screens/UIStyle.h"

namespace pw {

namespace {

using S = UIStyle;

constexpr const char* kHandDown = "\u261F";  // ☟, a hand pointing down
constexpr float kHandSize = 170;

// A tap over and over: the hand dips onto the target and lifts.
AnimClip Tap() {
    AnimClip c;
    c.duration = 1.0f;
    c.loop = true;
    c.offsetY = {{0, 40}, {0.35f, 0}, {0.5f, 0}, {0.85f, 40}, {1.0f, 40}};
    c.scale = {{0, 1}, {0.35f, 0.88f}, {0.5f, 0.88f}, {0.85f, 1}};
    return c;
}

// The caption's pill: the longest caption at 50 units with room for the pill's round ends.
constexpr float kCaptionWidth = 920;

// A drag along the basket row, right to left, then back to the start unseen.
AnimClip Swipe() {
    AnimClip c;
    c.duration = 1.6f;
    c.loop = true;
    c.offsetX = {{0, 220}, {1.1f, -220}, {1.6f, -220}};
    c.alpha = {{0, 0}, {0.15f, 1}, {1.0f, 1}, {1.25f, 0}, {1.6f, 0}};
    return c;
}

AnimClip FadeIn() {
    AnimClip c;
    c.duration = 0.3f;
    c.alpha = {{0, 0}, {0.3f, 1}};
    return c;
}

// A ring that swells and fades where the finger lands.
AnimClip Ripple() {
    AnimClip c;
    c.duration = 1.0f;
    c.loop = true;
    c.scale = {{0, 0.4f}, {0.35f, 0.5f}, {1.0f, 1.3f}};
    c.alpha = {{0, 0}, {0.35f, 1}, {1.0f, 0}};
    return c;
}

// A hand pointing down whose fingertip sits on its parent's pivot, over a ripple at that point.
UIBuilder Hand(UIBuilder parent, const std::string& name) {
    UIBuilder ring = parent.Child(name + "Ripple")
                         .At({0.5f, 0.5f}, {0, 0}, {150, 150})
                         .Image(S::White, UIShape::Ring)
                         .Raycast(false)
                         .Anim("Ripple", Ripple());
    ring.go()->GetComponent<Animator>()->SetDefaultState("Ripple");
    return parent.Child(name)
        .At({0.5f, 0.5f}, {0, kHandSize * 0.45f}, glm::vec2(kHandSize))
        .Text(kHandDown, kHandSize, S::Orange)
        .Shadow(Color{0.25f, 0.12f, 0.02f, 0.85f}, {0, -6})
        .Raycast(false);
}

}  // namespace

GuideScreen* ScreenTemplates::BuildGuideScreen(UIBuilder hud) {
    UIBuilder root = hud.Child("Guide").Stretch();
    auto* guide = root.Add<GuideScreen>();

    UIBuilder hint = root.Child("Hint").Stretch().Group(1, false, false);
    for (const char* trigger :
         {"OpenDoor", "OpenBox", "SelectBasket", "PlaceObject", "ClickUndo", "ScrollBasketList"})
        hint.Anim(trigger, FadeIn());
    guide->Ani = hint.go()->GetComponent<Animator>();
    UIBuilder caption = hint.Child("Caption")
                            .Anchors({0.5f, 1}, {0.5f, 1})
                            .Pivot({0.5f, 0.5f})
                            .Pos({0, -560})
                            .Size({kCaptionWidth, 120})
                            .Image(S::Panel, UIShape::Pill)
                            .Raycast(false)
                            .Label("", 50, S::White);
    guide->Caption = caption.text();
    UIBuilder anchor = hint.Child("HandAnchor").Anchors({0, 0}, {0, 0}).Pivot({0.5f, 0.5f}).Size({0, 0});
    guide->HandAnchor = anchor.rect();
    UIBuilder hand = Hand(anchor, "Hand").Anim("Tap", Tap()).Anim("Swipe", Swipe());
    guide->HandAnim = hand.go()->GetComponent<Animator>();
    hint.Active(false);

    UIBuilder finger =
        root.Child("UndoButtomFinger").Anchors({0, 0}, {0, 0}).Pivot({0.5f, 0.5f}).Size({0, 0});
    UIBuilder fingerHand = Hand(finger, "Hand").Anim("Tap", Tap());
    fingerHand.go()->GetComponent<Animator>()->SetDefaultState("Tap");
    // Above the button, clear of its icon: the fingertip rests on the button's top edge.
    fingerHand.Pos({0, 75 + kHandSize * 0.45f});
    finger.Active(false);
    guide->UndoButtomFinger = finger.go();
    return guide;
}

}  // namespace pw
