// The skin reward popup's template: a card with the skin's picture, the progress bar and the
// free, video and decline buttons.
#include <string>

#include "platform/core/GameObject.h"
#include "screens/ScreenTemplates.h"
#include "screens/SkinReward.h"
#include "screens/UIStyle.h"

namespace pw {
namespace {

using S = UIStyle;
constexpr const char* kIconPlay = "\u25B6";         // ▶
constexpr Color kSkinFirst{0.55f, 0.8f, 1.0f, 1};   // the level 5 skin
constexpr Color kSkinSecond{1.0f, 0.72f, 0.3f, 1};  // the level 9 skin

}  // namespace

std::unique_ptr<GameObject> ScreenTemplates::BuildSkinReward() {
    auto proto = GameObject::CreateDetached(kSkinReward);
    UIBuilder root(proto.get());
    auto* sr = root.Add<SkinReward>();
    UIBuilder card = S::PopupCard(root, {880, 1100});
    AnimClip reward = AnimClip::Pulse(1.08f, 0.5f);
    card.Anim("Open", AnimClip::PopIn(0.35f)).Anim("Reward", reward);
    sr->Ani = card.go()->GetComponent<Animator>();
    sr->Ani->onStateEnd.AddListener(sr, &SkinReward::OnAnimEnd);
    sr->Title = S::Title(card, "Title", "NEXT SKIN", 80, 92, S::Purple).go()->GetComponent<Text>();

    // The skin: a fridge drawn as a body, a door seam and a handle, tinted with the skin's colour.
    UIBuilder fridge = card.Child("Skin").At({0.5f, 1}, {0, -200}, {220, 340});
    sr->SkinImages.push_back(
        fridge.Child("Body").Stretch().Image(kSkinFirst, UIShape::RoundedRect, 36).Raycast(false).image());
    fridge.Child("Seam")
        .Anchors({0, 0.62f}, {1, 0.62f})
        .Size({-30, 8})
        .Image(Color{0, 0, 0, 0.18f})
        .Raycast(false);
    fridge.Child("Handle").At({1, 0.8f}, {-40, 0}, {18, 70}).Image(S::White, UIShape::Pill).Raycast(false);
    sr->SkinSprites.push_back(Sprite::Shape(UIShape::RoundedRect, kSkinSecond, 36));

    UIBuilder track = card.Child("Progress")
                          .At({0.5f, 1}, {0, -590}, {640, 64})
                          .Image(S::Panel, UIShape::Pill)
                          .Raycast(false);
    sr->ProgressBar = track.Child("ProgressBar")
                          .Stretch(6, 6, 6, 6)
                          .Image(S::Purple, UIShape::Pill)
                          .Fill(Image::FillMethod::Horizontal, 0, 0)
                          .Raycast(false)
                          .image();
    sr->ProgressText = track.Child("ProgressText")
                           .Stretch()
                           .Text("0%", 44, S::White)
                           .Shadow(S::Shadow, {0, 3})
                           .go()
                           ->GetComponent<Text>();

    // Where the buttons show once the skin is earned: until then, how it is won.
    sr->Note =
        card.Child("Note")
            .At({0.5f, 1}, {0, -760}, {760, 200})
            .Text("Every level won fills the bar.\nAt 100% the skin is yours!", 46, S::Darker(S::Ink, 1.6f))
            .Raycast(false)
            .go();
    sr->BtnFree = S::PillButton(card, "BtnFree", {0.5f, 0}, {0, 330}, {560, 150}, S::Green, "GET IT", 64)
                      .OnClick(sr, &SkinReward::OnClickFreeGet)
                      .go();
    sr->BtnVideo = S::PillButton(card, "BtnVideo", {0.5f, 0}, {0, 330}, {560, 150}, S::Green,
                                 std::string(kIconPlay) + "  GET IT", 64)
                       .OnClick(sr, &SkinReward::OnClickGet)
                       .go();
    sr->BtnNoThank =
        S::PillButton(card, "BtnNoThank", {0.5f, 0}, {0, 140}, {440, 110}, S::Mist, "NO, THANKS", 48, S::Ink)
            .OnClick(sr, &SkinReward::OnClickNoThank)
            .go();
    sr->TouchMask = BuildTouchMask(root);
    return proto;
}

}  // namespace pw
