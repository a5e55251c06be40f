/*
 * Drives the settings card and the stand-alone toggle buttons, then compares what a switch must
 * keep in step: the stored setting, the picture, the animation, the listener's volume and the
 * reported events. Most changes go in as taps on the card's buttons, the rest as direct calls. The
 * volume and the time scale are static state outside the screen, so some cases set them first to
 * see that the screen puts them right.
 */
#include "screens/SettingScreen.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "screens/ScreenFixture.h"
#include "screens/SoundButton.h"
#include "screens/VibratorButton.h"

namespace pw::test {
namespace {

class SettingScreenTest : public ScreenFixture {
protected:
    // Two frames pass before the lookup so the screen has started. The result is null if the top
    // screen holds no SettingScreen.
    SettingScreen* Open() {
        ui->ShowSettingScreen();
        engine.Frames(2);
        return ui->Top->gameObject().GetComponentInChildren<SettingScreen>();
    }
    Button* SwitchOf(SettingScreen* s, const char* row) {
        // The row's name is used twice: "Sound" gives "Frame/Card/Sound/BtnSound". A missing row
        // gives null, which Click reports as a failure.
        Transform* t = s->transform().Find(std::string("Frame/Card/") + row + "/Btn" + row);
        return t ? t->gameObject().GetComponent<Button>() : nullptr;
    }
    // The settings as a fresh start reads them from the store.
    std::pair<bool, bool> Stored() {
        // Made anew because Game::User() could hold a value in memory that was not written to the
        // store.
        const User fresh;
        return {fresh.SoundEnable.Value(), fresh.VibratorEnable.Value()};
    }
};

TEST_F(SettingScreenTest, SwitchesStoreAtOnceAnimateAndReport) {
    SettingScreen* s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->SoundImage->sprite(), s->SoundOnSprite);
    EXPECT_EQ(s->SoundAnim->currentState(), "On");
    EXPECT_EQ(AudioListener::volume(), 1);

    Click(SwitchOf(s, "Sound"));
    EXPECT_EQ(AudioListener::volume(), 0);
    EXPECT_EQ(s->SoundImage->sprite(), s->SoundOffSprite);
    EXPECT_EQ(s->SoundAnim->currentState(), "Off");
    EXPECT_EQ(journal.Sent("DE_Sound"), 1);
    EXPECT_TRUE(journal.Sound("PopUp 1") > 0);  // the card's buttons click

    Click(SwitchOf(s, "Vibration"));
    EXPECT_EQ(s->VibratorImage->sprite(), s->VibratorOffSprite);
    EXPECT_EQ(s->VibratorAnim->currentState(), "Off");
    EXPECT_EQ(Stored(), std::make_pair(false, false));
}

TEST_F(SettingScreenTest, VibrationToggledTwiceReturnsAndReportsTwice) {
    SettingScreen* s = Open();
    s->OnClickVibratorButton();
    s->OnClickVibratorButton();
    EXPECT_TRUE(Game::User().VibratorEnable.Value());
    EXPECT_EQ(journal.Sent("DE_Vibrate"), 2);
    EXPECT_EQ(s->VibratorAnim->currentState(), "On");
}

TEST_F(SettingScreenTest, StoredSoundOffIsAppliedWhenTheScreenOpensAndTheSwitchTurnsItOn) {
    Game::User().SoundEnable.SetValue(false);
    SettingScreen* s = Open();
    EXPECT_EQ(AudioListener::volume(), 0);
    EXPECT_EQ(s->SoundImage->sprite(), s->SoundOffSprite);
    EXPECT_EQ(s->SoundAnim->normalizedTime(), 1);  // jumped to the end of "Off"
    Click(SwitchOf(s, "Sound"));
    EXPECT_EQ(AudioListener::volume(), 1);
    EXPECT_EQ(Stored().first, true);
}

TEST_F(SettingScreenTest, AVolumeSetElsewhereKeepsTheSettingAndIsReset) {
    SettingScreen* s = Open();
    // Half volume fits neither state of the switch. The toggle then brings the volume back to the
    // stored setting, 1 for on, instead of flipping the setting to off.
    AudioListener::SetVolume(0.5f);
    s->ToggleSound();
    EXPECT_TRUE(Game::User().SoundEnable.Value());
    EXPECT_EQ(AudioListener::volume(), 1);
}

TEST_F(SettingScreenTest, CloseDestroysTheScreenAndRestoresTheTimeScale) {
    SettingScreen* s = Open();
    Ref<SettingScreen> ref(s);
    // Time stands still before the click, so closing has to work without it, and the scale of 1
    // afterwards is the screen's doing.
    Time::SetTimeScale(0);
    Click(s->transform().Find("Frame/Card/BtnClose")->gameObject().GetComponent<Button>());
    EXPECT_FALSE(ref);
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(SettingScreenTest, StandAloneTogglesFollowTheSameRulesWithoutAnalytics) {
    GameObject* go = GameObject::Create("Toggles");
    go->AddComponent<Image>();
    go->AddComponent<Button>();
    auto* sound = go->AddComponent<SoundButton>();
    auto* vib = go->AddComponent<VibratorButton>();
    sound->offSprite = vib->offSprite = Sprite::Shape(UIShape::Circle);
    engine.Step();  // starts: both listen to the button
    // Both toggles listen to this one button, so a single click turns both settings off.
    go->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(AudioListener::volume(), 0);
    EXPECT_EQ(Stored(), std::make_pair(false, false));
    EXPECT_EQ(journal.Sent("DE_Sound"), 0);
    EXPECT_EQ(journal.Sent("DE_Vibrate"), 0);
    // The volume is static, so it is put back for the tests that run after this one.
    AudioListener::SetVolume(1);
}

}  // namespace
}  // namespace pw::test
