// The settings screen's template: a card with the sound and vibration switches and a close button.
#include "platform/core/GameObject.h"
#include "screens/ScreenTemplates.h"
#include "screens/SettingScreen.h"
#include "screens/UIButtonAudioRegister.h"
#include "screens/UIStyle.h"

namespace pw {

namespace {

using S = UIStyle;

constexpr glm::vec2 kTrackSize{230, 116};
constexpr float kKnobTravel = 57;  // knob centre to either end of the track
constexpr float kSwitchSeconds = 0.18f;

// A knob sliding from one end of the track to the other.
AnimClip Slide(float from, float to) {
    AnimClip clip;
    clip.duration = kSwitchSeconds;
    clip.offsetX = {{0, from}, {kSwitchSeconds, to}};
    return clip;
}

struct Switch {
    Image* track;
    Animator* knob;
};

// One row of the card: a caption on the left, a switch on the right bound to `handler`.
Switch SwitchRow(UIBuilder card, const std::string& name, const std::string& caption, float y,
                 SettingScreen* screen, void (SettingScreen::*handler)()) {
    UIBuilder row =
        card.Child(name).Anchors({0, 1}, {1, 1}).Pivot({0.5f, 0.5f}).Pos({0, -y}).Size({-120, 140});
    row.Child("Caption")
        .Anchors({0, 0}, {0.6f, 1})
        .Pivot({0, 0.5f})
        .Text(caption, 60, S::Ink, TextAnchor::MiddleLeft);
    UIBuilder track = row.Child("Btn" + name)
                          .At({1, 0.5f}, {-kTrackSize.x * 0.5f, 0}, kTrackSize)
                          .Image(S::White, Sprite::Shape(UIShape::Pill, S::Green))
                          .Button()
                          .OnClick(screen, handler);
    UIBuilder knob = track.Child("Knob")
                         .At({0.5f, 0.5f}, {0, 0}, {94, 94})
                         .Image(S::White, UIShape::Circle)
                         .Raycast(false)
                         .Anim("On", Slide(-kKnobTravel, kKnobTravel))
                         .Anim("Off", Slide(kKnobTravel, -kKnobTravel));
    return {track.image(), knob.go()->GetComponent<Animator>()};
}

}  // namespace

std::unique_ptr<GameObject> ScreenTemplates::BuildSettingScreen() {
    auto proto = GameObject::CreateDetached(kSettingScreen);
    UIBuilder root(proto.get());
    auto* screen = root.Add<SettingScreen>();
    UIBuilder card = S::PopupCard(root, {880, 820});
    S::Title(card, "Title", "SETTINGS", 90, 96, S::Ink);

    const Switch sound = SwitchRow(card, "Sound", "Sound", 300, screen, &SettingScreen::OnClickSoundButton);
    const Switch vibration =
        SwitchRow(card, "Vibration", "Vibration", 470, screen, &SettingScreen::OnClickVibratorButton);
    screen->SoundImage = sound.track;
    screen->SoundAnim = sound.knob;
    screen->VibratorImage = vibration.track;
    screen->VibratorAnim = vibration.knob;
    screen->SoundOnSprite = screen->VibratorOnSprite = Sprite::Shape(UIShape::Pill, S::Green);
    screen->SoundOffSprite = screen->VibratorOffSprite =
        Sprite::Shape(UIShape::Pill, Color{0.72f, 0.75f, 0.82f, 1});

    S::PillButton(card, "BtnClose", {0.5f, 0}, {0, 150}, {520, 150}, S::Blue, "CLOSE", 64)
        .OnClick(screen, &SettingScreen::OnClickClose);
    // The card's buttons click as every other button of the game does.
    root.Add<UIButtonAudioRegister>();
    return proto;
}

}  // namespace pw
