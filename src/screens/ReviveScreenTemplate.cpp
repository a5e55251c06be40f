// The retry-or-pass screens' templates: a card with the countdown bar, the retry video button
// (breathing while the screen is open) and the decline button; the second variant adds the seconds
// left and the enemy whose shot ends the level.
#include <string>

#include "platform/core/GameObject.h"
#include "screens/ReviveScreen.h"
#include "screens/ReviveScreen2.h"
#include "screens/ScreenTemplates.h"
#include "screens/UIStyle.h"
#include "screens/VideoButton.h"

namespace pw {
namespace {

using S = UIStyle;
constexpr const char* kIconPlay = "\u25B6";  // ▶
constexpr Color kEnemy{0.86f, 0.26f, 0.3f, 1};

// Both tracks end at 0.25 s, the clip's duration, so the card is fully shrunk and transparent when
// the clip ends.
AnimClip CloseClip() {
    AnimClip c;
    c.duration = 0.25f;
    c.scale = {{0, 1}, {0.25f, 0}};
    c.alpha = {{0, 1}, {0.25f, 0}};
    return c;
}

// The first and last keys are both 1, so the loop restarts without a jump; the 1.07 peak falls
// halfway, at 0.6 s.
AnimClip Breathe() {
    AnimClip c;
    c.duration = 1.2f;
    c.loop = true;
    c.scale = {{0, 1}, {0.6f, 1.07f}, {1.2f, 1}};
    return c;
}

// The card both variants share, its parts wired into `screen`; `barY` places the countdown bar.
UIBuilder BuildCard(UIBuilder root, RetryOrPassScreen* screen, float barY) {
    root.Stretch();
    UIBuilder card = S::PopupCard(root, {900, 1100});
    card.Anim("Open", AnimClip::PopIn(0.35f)).Anim("Close", CloseClip());
    // Opening and closing run on this one Animator, so OnAnimEnd is the listener for the end of
    // either clip.
    screen->Anim = card.go()->GetComponent<Animator>();
    screen->Anim->onStateEnd.AddListener(screen, &RetryOrPassScreen::OnAnimEnd);
    S::Title(card, "Title", "SO CLOSE!", 80, 92, S::Orange);
    S::Title(card, "Note", "Watch a video to try this level again.", 200, 42, S::Darker(S::Ink, 1.6f));

    UIBuilder bar = card.Child("Countdown").At({0.5f, 1}, {0, barY}, {700, 56});
    bar.Child("Track").Stretch().Image(Color{0.85f, 0.87f, 0.92f, 1}, UIShape::Pill).Raycast(false);
    // ReviveScreen2::UpdateCountdown reads this image's fillAmount, so its label follows the bar
    // and needs no timer of its own.
    screen->CountdownBar = bar.Child("CountdownBar")
                               .Stretch()
                               .Image(S::Orange, UIShape::Pill)
                               .Fill(Image::FillMethod::Horizontal, 0, 1)
                               .Raycast(false)
                               .image();

    UIBuilder retry = S::PillButton(card, "BtnRetry", {0.5f, 1}, {0, -760}, {640, 160}, S::Green,
                                    std::string(kIconPlay) + "  RETRY", 64)
                          .OnClick(screen, &RetryOrPassScreen::OnClickRetry)
                          .Anim("Idle", Breathe());
    Animator* idle = retry.go()->GetComponent<Animator>();
    idle->SetDefaultState("Idle");
    screen->SubAnims.push_back(idle);
    auto* vb = retry.Add<VideoButton>();
    vb->Placement = AdPlacement::Retry;
    vb->Button = retry.button();
    vb->Loading = retry.Child("Loading")
                      .At({1, 1}, {-6, -6}, {56, 56})
                      .Image(S::White, UIShape::Ring)
                      .Raycast(false)
                      .Active(false)
                      .go();

    // Starts inactive, so the screen keeps the object to be able to show it; until then retry is
    // the only button on the card.
    screen->BtnNoThank =
        S::PillButton(card, "BtnNoThank", {0.5f, 0}, {0, 110}, {600, 120}, S::Mist, "NEXT LEVEL", 50, S::Ink)
            .OnClick(screen, &RetryOrPassScreen::OnClickNoThank)
            .Active(false)
            .go();
    return card;
}

}  // namespace

// The screen component is added before the card is built, because BuildCard stores parts in it and
// binds the buttons to it. The caller owns the returned prototype.
std::unique_ptr<GameObject> ScreenTemplates::BuildReviveScreen() {
    auto proto = GameObject::CreateDetached(kReviveScreen);
    UIBuilder root(proto.get());
    auto* rs = root.Add<ReviveScreen>();
    BuildCard(root, rs, -480);
    return proto;
}

std::unique_ptr<GameObject> ScreenTemplates::BuildReviveScreen2() {
    auto proto = GameObject::CreateDetached(kReviveScreen2);
    UIBuilder root(proto.get());
    auto* rs = root.Add<ReviveScreen2>();
    // The bar hangs 80 units lower than in the first variant (-560 against -480), which leaves
    // room for the enemy and the seconds at -400.
    UIBuilder card = BuildCard(root, rs, -560);
    // The enemy takes aim above the clock; its shot is a hard recoil.
    AnimClip fire = AnimClip::Pulse(1.35f, 0.4f);
    // Only the rotation track is replaced; the tilt peaks at 0.1 s and is back to 0 at 0.4 s, well
    // inside the 2 s that Pass waits by default.
    fire.rotation = {{0, 0}, {0.1f, -14}, {0.4f, 0}};
    // The state name must stay "Fire", which Pass looks up; under another name the shot would be
    // skipped.
    UIBuilder enemy = card.Child("Enemy")
                          .At({0.5f, 1}, {-220, -400}, {150, 150})
                          .Image(kEnemy, UIShape::Circle)
                          .Raycast(false)
                          .Anim("Fire", fire);
    // Set off centre, the eye makes the recoil's turn visible on a round body.
    enemy.Child("Eye").At({0.5f, 0.5f}, {30, 20}, {44, 44}).Image(S::White, UIShape::Circle).Raycast(false);
    rs->EnemyAni = enemy.go()->GetComponent<Animator>();
    rs->CountdownText = card.Child("CountdownText")
                            .At({0.5f, 1}, {80, -400}, {220, 170})
                            .Text("8", 140, S::Orange)
                            .Raycast(false)
                            .go()
                            ->GetComponent<Text>();
    rs->TouchMask = BuildTouchMask(root);
    return proto;
}

}  // namespace pw
