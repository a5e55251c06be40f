// The coin reward screen's template: the offer, the video button that triples it, the decline
// button, the screen's own coin counter and coin fly effect.
#include <string>

#include "platform/core/GameObject.h"
#include "screens/CoinFly.h"
#include "screens/CoinReward.h"
#include "screens/CoinUI.h"
#include "screens/ScreenTemplates.h"
#include "screens/UIStyle.h"

namespace pw {
namespace {

using S = UIStyle;
constexpr const char* kIconPlay = "\u25B6";  // ▶

}  // namespace

// Builds the whole screen detached and wires its parts to the CoinReward component, so the state
// names and listeners here must match what that class plays and handles.
std::unique_ptr<GameObject> ScreenTemplates::BuildCoinReward() {
    auto proto = GameObject::CreateDetached(kCoinReward);
    UIBuilder root(proto.get());
    auto* cr = root.Add<CoinReward>();
    UIBuilder card = S::PopupCard(root, {880, 1000});
    card.Anim("Open", AnimClip::PopIn(0.35f));
    // The animator is fetched after Anim has been called on the card, since it is the component
    // that plays the "Open" clip.
    cr->ScreenAnim = card.go()->GetComponent<Animator>();
    cr->ScreenAnim->SetDefaultState("Open");
    cr->ScreenAnim->onStateEnd.AddListener(cr, &CoinReward::OnOpenAnimFinish);
    cr->LevelText = S::Title(card, "LevelText", "Level 1", 80, 80, S::Ink).go()->GetComponent<Text>();
    S::Title(card, "Title", "BONUS COINS", 190, 70, S::Orange);

    UIBuilder pile =
        card.Child("Pile").At({0.5f, 1}, {0, -290}, {200, 200}).Anim("Get", AnimClip::Pulse(1.25f, 0.4f));
    // CoinReward plays "Get" on this animator when a reward is taken.
    cr->Anim = pile.go()->GetComponent<Animator>();
    pile.Child("Coin").Stretch().Image(S::Darker(S::Gold, 0.8f), UIShape::Circle).Raycast(false);
    pile.Child("Inner").Stretch(28, 28, 28, 28).Image(S::Gold, UIShape::Circle).Raycast(false);
    // A placeholder equal to the offer for no collected coins; Start replaces it.
    cr->CoinText = S::Title(card, "CoinText", "+300", 500, 90, S::Gold)
                       .Shadow(S::Shadow, {0, 5})
                       .go()
                       ->GetComponent<Text>();

    // The label is fixed text, so it must agree with the factor 3 in OnClickGet.
    S::PillButton(card, "BtnGet", {0.5f, 0}, {0, 260}, {600, 150}, S::Green,
                  std::string(kIconPlay) + "  GET x3", 64)
        .OnClick(cr, &CoinReward::OnClickGet);
    cr->BtnNoThank =
        S::PillButton(card, "BtnNoThank", {0.5f, 0}, {0, 100}, {440, 110}, S::Mist, "NO, THANKS", 48, S::Ink)
            .OnClick(cr, &CoinReward::OnClickNoThank)
            .go();

    // Built before the effect, which needs it as the target of the flying coins.
    cr->CoinUI = BuildCoinCounter(root, {1, 1}, {-200, -110});
    cr->CoinFly = BuildCoinFly(root, cr->CoinUI.get());
    cr->CoinFly->onCoinFlyEnd.AddListener(cr, &CoinReward::CoinFlyEnd);
    // Kept as the last child added to the root, after the buttons it has to cover.
    cr->TouchMask = BuildTouchMask(root);
    return proto;
}

}  // namespace pw
