// The screen registry: layouts, single-instance popups, the two layers, and the small screens
// around the HUD (pause overlay, hall, level entries, progress widget, number tip, notch layout).
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "platform/core/Time.h"
#include "platform/system/DeviceInfo.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "screens/ArrowNumTip.h"
#include "screens/FailScreen.h"
#include "screens/LevelItem.h"
#include "screens/MainScreen.h"
#include "screens/PausedScreen.h"
#include "screens/ProgressUI.h"
#include "screens/SettingScreen.h"
#include "screens/SuccScreen.h"
#include "screens/TouchPad.h"
#include "screens/UIRectLayout.h"

using namespace pw;
using namespace pw::test;

namespace {

// Drives the screen registry through its public calls and reads the result from the object tree:
// children counted on the Popup and Top layers, active flags, label texts and bar fills. Screens
// also act back on the game, so several tests go the whole way from a tap or click, through the
// screen, to the controller's state and level. Progress, coins and the reached level travel the
// other way, into the HUD and the hall. Layout changes are followed by an engine step before the
// layers are examined. Small widgets are assembled by hand with UIBuilder, because their fields
// and events must be wired before use.
class UIManagerTest : public ScreenFixture {
protected:
    int Popups() const { return ui->Popup->childCount(); }
    int Tops() const { return ui->Top->childCount(); }
    // Reads the object's own flag only; a hidden parent would go unnoticed.
    bool Shown(const Component* c) const { return c->gameObject().activeSelf(); }
};

TEST_F(UIManagerTest, ASecondRegistryBuildsNothing) {
    EXPECT_EQ(UIManager::Instance, ui);
    // Building again hands back the existing registry. The count of root canvases below shows that
    // no second canvas was left behind on the way.
    EXPECT_EQ(ScreenTemplates::BuildRegistry(), ui);
    std::vector<Canvas*> canvases;
    Canvas::CollectRoots(canvases);
    EXPECT_EQ(canvases.size(), 1u);
}

TEST_F(UIManagerTest, ASuccessScreenOpensOnce) {
    ui->ShowSuccScreen();
    ui->ShowSuccScreen();
    EXPECT_EQ(Popups(), 1);
    ASSERT_NE(SuccScreen::Instance, nullptr);
    EXPECT_EQ(SuccScreen::Instance->transform().parent(), ui->Popup.get());
    ui->ShowFailUI();
    ui->ShowFailUI();
    ui->ShowPausedScreen();
    ui->ShowPausedScreen();
    // One success, one fail and one pause screen, each requested twice.
    EXPECT_EQ(Popups(), 3);
    EXPECT_FALSE(Shown(hud)) << "the fail layout hides the HUD";
    // Screens without the single-instance rule open on every call.
    ui->ShowCompleteScreen();
    ui->ShowCompleteScreen();
    ui->ShowReviveScreen();
    EXPECT_NE(ui->ShowSkinReward(), nullptr);
    // The 3 from before, two complete screens, one revive screen and one skin reward.
    EXPECT_EQ(Popups(), 7);
    ui->ShowSettingScreen();
    ui->ShowShopScreen();
    // Settings and shop go to the Top layer, which is why a layout change that clears the popups
    // doesn't close them.
    EXPECT_EQ(Tops(), 2);
}

// One layout call, held as a member pointer, with the visibility expected afterwards of the HUD,
// the hall and the touch pad.
struct Layout {
    const char* name;
    void (UIManager::*show)();
    bool hud, hall, pad;
};

TEST_F(UIManagerTest, EveryLayoutChangeDestroysThePopupsAndLeavesTopAlone) {
    // The result layout leaves the HUD as it was (shown here).
    for (const Layout& l : {Layout{"hall", &UIManager::ShowHallUI, false, true, true},
                            Layout{"game", &UIManager::ShowGameUI, true, false, true},
                            Layout{"result", &UIManager::ShowResultUI, true, false, false}}) {
        SCOPED_TRACE(l.name);
        // Gives every round the same start, with the HUD shown and the hall hidden. The result
        // layout leaves the HUD alone, so its expected value depends on this call.
        ui->ShowGameUI();
        engine.Step();
        ui->ShowSuccScreen();
        ui->ShowPausedScreen();
        ui->ShowSettingScreen();
        // Top keeps what earlier rounds opened, so the count is compared with itself and not with
        // a fixed number.
        const int tops = Tops();
        UIManager* registry = ui;
        (registry->*l.show)();
        // Gives the destruction a frame to take effect before the layers and the Instance pointers
        // are checked.
        engine.Step();
        EXPECT_EQ(Popups(), 0);
        EXPECT_EQ(SuccScreen::Instance, nullptr);
        EXPECT_EQ(PausedScreen::Instance, nullptr);
        EXPECT_EQ(Tops(), tops);
        EXPECT_EQ(Shown(hud), l.hud);
        EXPECT_EQ(Shown(ui->MainScreen.get()), l.hall);
        EXPECT_EQ(Shown(ui->TouchPad.get()), l.pad);
    }
    EXPECT_FLOAT_EQ(Time::timeScale(), 1) << "the pause ended with its screen";
}

TEST_F(UIManagerTest, RegistryFeedsTheHud) {
    ui->ResetGameScreen(7, 0.65f, 120);
    EXPECT_EQ(hud->LevelText->text(), "LEVEL 7");
    EXPECT_FLOAT_EQ(hud->ProgressBar->fillAmount(), 0.65f);
    ui->SetProgresss(0.2f);
    // Checked without stepping a frame, so the fill has to be in place when the call returns.
    EXPECT_FLOAT_EQ(hud->ProgressBar->fillAmount(), 0.2f) << "without animation";
    ui->SetScore(5);  // this HUD shows no score: accepted without effect
}

TEST_F(UIManagerTest, ThePauseStopsGameTimeUntilTappedAnywhere) {
    PlayLevel(1);
    ui->ShowPausedScreen();
    engine.Step();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    // Frames keep running at time scale 0 while game time stands still, so the reading after ten
    // frames must match this one.
    const float t = Time::time();
    engine.Frames(10);
    EXPECT_FLOAT_EQ(Time::time(), t);
    EXPECT_FALSE(gp->IsPressed());
    // Ends the pause through real touch input. The same tap must not reach the game as a press,
    // which the last check of this test guards.
    Tap({100, 1800});
    engine.Step();
    EXPECT_EQ(PausedScreen::Instance, nullptr);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(gp->IsPressed()) << "the tap ended the pause, not a touch of the game";
}

TEST_F(UIManagerTest, TheLevelCompleteScreenContinuesToTheNextLevel) {
    PlayLevel(2);
    LevelManager::Instance->TotalCount = 10;
    LevelManager::Instance->CompletedCount = 7;
    gp->GameSuccess();
    ui->ShowSuccScreen();
    Game::User().SetLevelNum(3);  // the controller raises the level after opening the screen
    engine.Step();
    SuccScreen* ss = SuccScreen::Instance;
    ASSERT_NE(ss, nullptr);
    EXPECT_EQ(ss->LevelText->text(), "LEVEL 2");
    int full = 0;
    // Adds each comparison as 0 or 1. 7 of 10 goods is 0.7, which passes the second star's
    // threshold of 0.6 but not the third's of 1.0, hence two.
    for (const Ref<Image>& s : ss->StarImages) full += s->sprite() == ss->StarSprites[1];
    EXPECT_EQ(full, 2);
    // Continue can be pressed only after its delay. The delay is in seconds and converted at 60
    // frames each, with two to spare: 1.5 s would wait 92 frames.
    engine.Frames(static_cast<int>(ss->ContinueDelay * 60) + 2);
    Click(ss->BtnContinue.get());
    EXPECT_EQ(gp->CurrentLevel(), 3);
    EXPECT_EQ(gp->GameState, GameState::Gaming);
    engine.Step();
    EXPECT_EQ(SuccScreen::Instance, nullptr) << "the playing layout closes it";
}

TEST_F(UIManagerTest, HallStartsOnlyReachedLevels) {
    PlayLevel(3);
    gp->EnterHallState();
    engine.Step();
    MainScreen* hall = ui->MainScreen.get();
    ASSERT_TRUE(Shown(hall));
    // A level beyond the reached one is ignored and the hall stays open, while a lower one, such
    // as 2 below, may be replayed.
    hall->OnClickLevel(4);
    EXPECT_EQ(gp->GameState, GameState::Hall) << "level 4 is not reached";
    hall->OnClickLevel(2);
    EXPECT_EQ(gp->GameState, GameState::Gaming);
    EXPECT_EQ(gp->CurrentLevel(), 2);
    EXPECT_FALSE(hall->NeedClickToStart);

    // The play button starts the reached level.
    gp->EnterHallState();
    engine.Step();
    Click(hall->gameObject().transform().Find("Frame/BtnPlay")->gameObject().GetComponent<Button>());
    // Level 2 was the last one played, yet the button starts 3: replaying an earlier level doesn't
    // lower the level reached.
    EXPECT_EQ(gp->CurrentLevel(), 3);
    EXPECT_EQ(gp->GameState, GameState::Gaming);
}

TEST_F(UIManagerTest, TheHallShowsTheLevelReachedAndTheCoins) {
    PlayLevel(3);
    Game::User().Coins.SetValue(450);
    gp->EnterHallState();
    engine.Step();
    MainScreen* hall = ui->MainScreen.get();
    ASSERT_TRUE(Shown(hall));
    EXPECT_EQ(hall->LevelText->text(), "LEVEL 3");
    EXPECT_EQ(hall->CoinText->text(), "450");
    // Changed while the hall is open: the label has to follow the balance, not just read it on
    // entry.
    Game::User().Coins.SetValue(500);
    engine.Step();
    EXPECT_EQ(hall->CoinText->text(), "500");
    EXPECT_NE(hall->transform().Find("Frame/BtnSkin"), nullptr) << "the shop is one tap away";
}

TEST_F(UIManagerTest, LevelEntriesShowOneMarkerAndStartThroughTheHall) {
    PlayLevel(5);
    // Placed inside the hall's object, since a press on an entry is meant to start its level
    // through the hall.
    UIBuilder list = UIBuilder(&ui->MainScreen->gameObject()).Child("List").Stretch();
    UIBuilder entry = list.Child("Entry").At({0.5f, 0.5f}, {0, 0}, {200, 200}).Image(Color{}).Button();
    auto* item = entry.Add<LevelItem>();
    item->LevelText = entry.Child("Num").Text("", 60, Color{}).go()->GetComponent<Text>();
    item->UnlockStatus = entry.Child("Unlock").go();
    item->NewStatus = entry.Child("New").go();
    item->LockStatus = entry.Child("Lock").go();
    entry.OnClick(item, &LevelItem::OnClick);
    struct Case {
        int lv;
        GameObject* marker;
        Color color;
    };
    // With level 5 reached, 4 lies behind and shows the unlock marker, 5 itself shows the new
    // marker and 6 the lock. The text colour has only two states, so 4 and 5 share one.
    for (const Case& c : {Case{4, item->UnlockStatus.get(), item->LevelTextColorUnlock},
                          Case{5, item->NewStatus.get(), item->LevelTextColorUnlock},
                          Case{6, item->LockStatus.get(), item->LevelTextColorLock}}) {
        SCOPED_TRACE(c.lv);
        item->Reset(c.lv);
        EXPECT_EQ(item->LevelText->text(), std::to_string(c.lv));
        EXPECT_EQ(item->LevelText->color(), c.color);
        // Goes through all three markers, so one left on from the previous round fails as surely
        // as a missing one.
        for (GameObject* m : {item->UnlockStatus.get(), item->NewStatus.get(), item->LockStatus.get()})
            EXPECT_EQ(m->activeSelf(), m == c.marker) << m->name();
    }
    // The loop left the entry on level 6, which is locked and would not start.
    item->Reset(4);
    gp->EnterHallState();
    engine.Step();
    Click(entry.button());
    EXPECT_EQ(gp->CurrentLevel(), 4);
    EXPECT_EQ(gp->GameState, GameState::Gaming);
}

TEST_F(UIManagerTest, ProgressWidgetTexts) {
    UIBuilder w = UIBuilder(&hud->gameObject()).Child("ProgressUI");
    auto* p = w.Add<ProgressUI>();
    auto label = [&](const char* n) { return w.Child(n).Text("", 40, Color{}).go()->GetComponent<Text>(); };
    p->CurrLevelNum1 = label("C1");
    p->CurrLevelNum2 = label("C2");
    p->NextLevelNum1 = label("N1");
    p->NextLevelNum2 = label("N2");
    p->CompletedText = label("Completed");
    p->CleardText = label("Cleared");
    p->ProgressBar = w.Child("Bar").Image(Color{}).Fill(Image::FillMethod::Horizontal, 0, 0).image();
    // The fill is mapped into this range: an empty bar stands at 0.1 and a full one at 0.9.
    p->ProgressBarRange = {0.1f, 0.9f};

    PlayLevel(3);
    // The text drops the fraction, 45.9 to 45%, while the bar keeps it: 0.1 + 0.8 * 0.459 =
    // 0.4672.
    gp->SetProgress(0.459f);
    p->RefreshResultUI(false);
    EXPECT_EQ(p->CurrLevelNum2->text(), "3");
    EXPECT_EQ(p->NextLevelNum1->text(), "4");
    EXPECT_EQ(p->CompletedText->text(), "45% completed");
    EXPECT_TRUE(p->CompletedText->gameObject().activeSelf());
    EXPECT_FALSE(p->CleardText->gameObject().activeSelf());
    EXPECT_NEAR(p->ProgressBar->fillAmount(), 0.1f + 0.8f * 0.459f, 1e-5f);
    // The flag chooses between the two texts, and the one not chosen is hidden.
    p->RefreshResultUI(true);
    EXPECT_EQ(p->CleardText->text(), "Level 3 cleared!");
    EXPECT_FALSE(p->CompletedText->gameObject().activeSelf());
    // Progress above 1 is limited to the end of the range; unlimited, 2 would give 0.1 + 0.8 * 2 =
    // 1.7.
    p->SetProgresss(2);
    EXPECT_FLOAT_EQ(p->ProgressBar->fillAmount(), 0.9f);
}

TEST_F(UIManagerTest, NumberTipShowsItsSignAndGoesAwayAfterItsAnimation) {
    for (int v : {5, -3, 0}) {
        SCOPED_TRACE(v);
        UIBuilder tip = UIBuilder(&hud->gameObject()).Child("Tip");
        // The state names must match those SetNum plays. Each clip lasts 0.4 s, 24 frames at 60 a
        // second, so the 30 frames below outlast it.
        tip.Anim("Add", AnimClip::RiseFade(80, 0.4f)).Anim("Sub", AnimClip::RiseFade(-80, 0.4f));
        auto* t = tip.Add<ArrowNumTip>();
        t->Anim = tip.go()->GetComponent<Animator>();
        t->AddText = tip.Child("Add").Text("", 50, Color{}).go()->GetComponent<Text>();
        t->SubText = tip.Child("Sub").Text("", 50, Color{}).go()->GetComponent<Text>();
        // The tip removes itself in this handler; without the connection it would outlive its
        // animation.
        t->Anim->onStateEnd.AddListener(t, &ArrowNumTip::OnAnimEnd);
        // A Ref turns false once its object is destroyed, which a plain pointer can't show.
        Ref<GameObject> alive(tip.go());
        t->SetNum(v);
        // Only values above 0 use the Add text and state. 0 takes the Sub side and reads "-0".
        EXPECT_EQ(v > 0 ? t->AddText->text() : t->SubText->text(), v > 0 ? "+5" : v < 0 ? "-3" : "-0");
        EXPECT_EQ(t->Anim->currentState(), v > 0 ? "Add" : "Sub");
        engine.Frames(30);
        EXPECT_FALSE(alive);
    }
}

TEST_F(UIManagerTest, NotchLayoutLowersOnlyFullWidthRectsOnNotchedScreens) {
    struct Case {
        const char* model;
        float anchorMaxX;
        float expectTop;
    };
    for (const Case& c : {Case{"iPhone10,3", 1, -44}, Case{"iPhone10,3", 0.5f, 0}, Case{"SM-G960F", 1, 0}}) {
        SCOPED_TRACE(c.model);
        DeviceInfo::SetDeviceModel(c.model);
        // Kept inactive while it is built, so the layout component doesn't act before the original
        // offset has been read; activating the canvas then triggers it.
        UIBuilder bar = UIBuilder::Canvas("Notch").Active(false);
        // A right anchor of 1 spans the full width and is lowered by 44 on the notched model. At
        // 0.5 the rect covers half the width and stays where it is.
        UIBuilder top = bar.Child("Top").Anchors({0, 1}, {c.anchorMaxX, 1}).Size({0, 200});
        top.Add<UIRectLayout>();
        const float before = top.rect()->offsetMax().y;
        bar.Active(true);
        EXPECT_FLOAT_EQ(top.rect()->offsetMax().y - before, c.expectTop);
        Destroy(bar.go());
    }
    // The model is global state, so it is set back for the tests that run afterwards.
    DeviceInfo::SetDeviceModel("Desktop");
}

}  // namespace
