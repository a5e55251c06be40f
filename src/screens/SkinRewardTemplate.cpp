// The skin reward popup's template: a card with the skin's picture, the progress bar and the
// free, video and decline buttons.
#include <string>

#include "platform/core/GameObject.h"
#include "screens/ScreenTemplates.h"
#include "screens/SkinPicture.h"
#include "screens/SkinReward.h"
#include "screens/UIStyle.h"

namespace pw {
namespace {

using S = UIStyle;
constexpr const char* kIconPlay = "\u25B6";  // ▶

Text* Label(UIBuilder card, std::string name, glm::vec2 pos, glm::vec2 size, std::string text, float fontSize,
            Color color) {
    return card.Child(std::move(name))
        .At({0.5f, 1}, pos, size)
        .Text(std::move(text), fontSize, color)
        .Raycast(false)
        .go()
        ->GetComponent<Text>();
}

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

    // The skin being earned, drawn as the shop draws skins, with its name under it.
    UIBuilder fridge = card.Child("Skin").At({0.5f, 1}, {0, -220}, {180, 262});
    sr->Picture = DrawSkinPicture(fridge);
    sr->SkinName = Label(card, "SkinName", {0, -500}, {600, 64}, "", 50, S::Ink);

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
    // A level that gives nothing closes by itself a moment after the fill; this closes it sooner.
    sr->BtnContinue =
        S::PillButton(card, "BtnContinue", {0.5f, 0}, {0, 140}, {440, 110}, S::Mist, "CONTINUE", 48, S::Ink)
            .OnClick(sr, &SkinReward::OnClickContinue)
            .go();
    sr->TouchMask = BuildTouchMask(root);
    return proto;
}

}  // namespace pw
