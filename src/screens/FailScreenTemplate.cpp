// The fail screen's template: a card with the countdown ring, the revive video button (undo), the
// skip video button and the decline button that shows the consolation coins.
#include <string>

#include "platform/core/GameObject.h"
#include "screens/FailScreen.h"
#include "screens/ScreenTemplates.h"
#include "screens/UIStyle.h"
#include "screens/VideoButton.h"

namespace pw {
namespace {

using S = UIStyle;
constexpr const char* kIconPlay = "\u25B6";  // ▶
constexpr const char* kIconUndo = "\u21B6";  // ↶

}  // namespace

// Builds a detached prototype and wires the FailScreen's references to the objects inside it.
// FailScreen::RemapRefs must cover each Ref set here, or a clone would go on pointing at the
// prototype's objects.
std::unique_ptr<GameObject> ScreenTemplates::BuildFailScreen() {
    auto proto = GameObject::CreateDetached(kFailScreen);
    UIBuilder root(proto.get());
    auto* fs = root.Add<FailScreen>();
    UIBuilder card = S::PopupCard(root, {900, 1180});
    S::Title(card, "Title", "OUT OF SPACE!", 80, 92, S::Orange);
    S::Title(card, "Note", "These goods fit nowhere.", 210, 50, S::Darker(S::Ink, 1.6f));

    // The countdown ring with the undo sign: the revive runs out with it.
    UIBuilder clock = card.Child("Countdown").At({0.5f, 1}, {0, -320}, {230, 230});
    // The pale full ring stays visible behind the orange one as that empties. Neither takes
    // raycasts.
    clock.Child("Track").Stretch().Image(Color{0.85f, 0.87f, 0.92f, 1}, UIShape::Ring).Raycast(false);
    // FailScreen::Start tweens this image's fill from 1 to 0, so it has to be a filled image and
    // not a plain one.
    fs->CountdownProgress = clock.Child("CountdownProgress")
                                .Stretch()
                                .Image(S::Orange, UIShape::Ring)
                                .Fill(Image::FillMethod::Radial360, 2, 1)
                                .Raycast(false)
                                .image();
    clock.Child("Icon").Stretch().Text(kIconUndo, 120, S::Orange).Raycast(false);

    // An anchor y of 1 measures down from the card's top, 0 up from its bottom. On the 1180 high
    // card the skip button's -880 therefore lies 300 above the bottom edge, clear of the decline
    // button at 110.
    UIBuilder revive = S::PillButton(card, "BtnRevive", {0.5f, 1}, {0, -690}, {640, 160}, S::Green,
                                     std::string(kIconPlay) + "  UNDO MOVES", 60)
                           .OnClick(fs, &FailScreen::OnClickVideoRevive);
    auto* vb = revive.Add<VideoButton>();
    // This must name the same placement that OnClickVideoRevive requests, or the button would
    // follow the readiness of another ad.
    vb->Placement = AdPlacement::Revive;
    vb->Button = revive.button();
    // The star stands on the button's corner, clear of its caption.
    vb->Shine = revive.Child("Shine")
                    .At({1, 1}, {-2, 14}, {64, 64})
                    .Image(S::Gold, UIShape::Star)
                    .Raycast(false)
                    .go();
    vb->Loading = revive.Child("Loading")
                      .At({1, 1}, {-6, -6}, {56, 56})
                      .Image(S::White, UIShape::Ring)
                      .Raycast(false)
                      .Active(false)
                      .go();
    fs->VideoButton = vb;

    // Unlike the revive button, this one gets no VideoButton component, so it is not tied to a
    // placement's readiness.
    S::PillButton(card, "BtnSkip", {0.5f, 1}, {0, -880}, {520, 130}, S::Blue,
                  std::string("SKIP LEVEL ") + kIconPlay, 50)
        .OnClick(fs, &FailScreen::OnClickSkip);

    // Built inactive; ShowNoThank reveals it after NoThankDelay, 1.5 seconds by default.
    UIBuilder no =
        S::PillButton(card, "BtnNoThank", {0.5f, 0}, {0, 110}, {600, 120}, S::Mist, "RETRY", 50, S::Ink)
            .OnClick(fs, &FailScreen::OnClickNoThanks)
            .Active(false);
    fs->BtnNoThank = no.go();
    UIBuilder reward = no.Child("Reward").At({1, 0.5f}, {-90, 0}, {150, 70});
    reward.Child("Coin").At({0, 0.5f}, {30, 0}, {56, 56}).Image(S::Gold, UIShape::Circle).Raycast(false);
    // The "+0" is replaced in FailScreen::Start by the amount drawn for this failure.
    fs->CoinText = reward.Child("CoinText")
                       .At({0, 0.5f}, {125, 0}, {120, 60})
                       .Text("+0", 44, S::Ink, TextAnchor::MiddleLeft)
                       .Raycast(false)
                       .go()
                       ->GetComponent<Text>();
    // Moves the caption 80 units left to make room for the coin reward at the button's right end.
    // The path depends on the child names PillButton gives; if they change, the lookup finds
    // nothing and the caption stays put.
    if (Transform* label = no.transform().Find("Face/Label"))
        label->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition({-80, 0});
    // Added to the root after the card, not inside it. FailScreen::Restart switches it on when it
    // asks for an interstitial.
    fs->TouchMask = BuildTouchMask(root);
    return proto;
}

}  // namespace pw
