// Index:
//   1. helpers
//   2. the registry's canvas
//   3. HUD
//   4. hall, touch surface, loading cover
//   5. popup and top-screen templates
#include "screens/ScreenTemplates.h"

#include <array>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/EventSystem.h"
#include "screens/CoinUI.h"
#include "screens/CompleteScreen.h"
#include "screens/FailScreen.h"
#include "screens/GameScreen.h"
#include "screens/GuideScreen.h"
#include "screens/MainScreen.h"
#include "screens/PausedScreen.h"
#include "screens/ReviveScreen.h"
#include "screens/ReviveScreen2.h"
#include "screens/RowScrollHint.h"
#include "screens/SafeArea.h"
#include "screens/SettingScreen.h"
#include "screens/ShopScreen.h"
#include "screens/SkinReward.h"
#include "screens/SkipButton.h"
#include "screens/SuccScreen.h"
#include "screens/TouchPad.h"
#include "screens/UIButtonAudioRegister.h"
#include "screens/UIManager.h"
#include "screens/UIRectLayout.h"
#include "screens/UIStyle.h"

namespace pw {

// ---- 1. helpers ----------------------------------------------------------------------------------
namespace {

using S = UIStyle;

// Glyphs of the game's font used as icons.
constexpr const char* kIconHome = "\u2302";   // ⌂
constexpr const char* kIconGear = "\u2699";   // ⚙
constexpr const char* kIconReset = "\u21BA";  // ↺
constexpr const char* kIconUndo = "\u21B6";   // ↶
constexpr const char* kIconOk = "\u2713";     // ✓
constexpr const char* kIconPlay = "\u25B6";   // ▶
constexpr const char* kIconBack = "\u25C0";   // ◀
constexpr const char* kIconStar = "\u2605";   // ★

// Undo and OK: 120 units wide, centred 70 in from the screen's sides (clear of the fridge, which
// starts about 175 px in at 1080 wide) and 200 under the middle: above the basket row and the goods
// piled in it on every portrait shape (the insets move the HUD's middle off the screen's).
constexpr float kSideButtonSize = 120;
constexpr float kSideButtonInset = 70;
constexpr float kSideButtonHeight = -200;

std::array<Sprite, 2> StarSprites() {
    return {Sprite::Shape(UIShape::Star, S::StarEmpty), Sprite::Shape(UIShape::Star, S::Gold)};
}

// A label that never takes touches, centred on `centre` from `anchor`.
UIBuilder Caption(UIBuilder parent, std::string name, glm::vec2 anchor, glm::vec2 centre, glm::vec2 size,
                  std::string text, float fontSize, Color color) {
    return parent.Child(std::move(name))
        .Anchors(anchor, anchor)
        .Pivot({0.5f, 0.5f})
        .Pos(centre)
        .Size(size)
        .Text(std::move(text), fontSize, color)
        .Shadow(S::Shadow, {0, S::kTitleShadowDrop});
}

template <class T>
Prefab<T> RegisteredAs(const char* name) {
    const GameObject* proto = Engine::Get().templates().Find(name);
    return Prefab<T>(proto ? proto->GetComponent<T>() : nullptr);
}

}  // namespace

// ---- 2. the registry's canvas --------------------------------------------------------------------

void ScreenTemplates::Register(Templates& t) {
    auto add = [&t](const char* name, std::unique_ptr<GameObject> proto) {
        if (t.Has(name)) return;
        // A popup is made after the canvas's register started: it clicks through its own.
        if (!proto->GetComponent<UIButtonAudioRegister>()) proto->AddComponent<UIButtonAudioRegister>();
        t.Register(name, std::move(proto));
    };
    add(kSuccScreen, BuildSuccScreen());
    add(kFailScreen, BuildFailScreen());
    add(kPausedScreen, BuildPausedScreen());
    add(kSettingScreen, BuildSettingScreen());
    add(kSkinPicture, BuildSkinPicture());  // before the shop, whose preview shows it
    add(kShopScreen, BuildShopScreen());
    add(kCompleteScreen, BuildCompleteScreen());
    add(kReviveScreen, BuildReviveScreen());
    add(kReviveScreen2, BuildReviveScreen2());
    add(kSkinReward, BuildSkinReward());
    add(kCoinReward, BuildCoinReward());
    add(kCoinUI, BuildCoinUI());
}

UIManager* ScreenTemplates::BuildRegistry() {
    // A second canvas would take the input away from the live one before removing itself.
    if (UIManager::Instance) return UIManager::Instance;
    Register(Engine::Get().templates());
    UIBuilder root = UIBuilder::Canvas("UI");
    // Built inactive, so every component wakes with its references already set.
    root.Active(false);
    auto* ui = root.Add<UIManager>();
    root.Add<EventSystem>();
    // Every button built with the canvas clicks; popups made later carry their own register.
    root.Add<UIButtonAudioRegister>();

    ui->TouchPad = BuildTouchPad(root);
    ui->MainScreen = BuildMainScreen(root);
    ui->GameScreen = BuildGameScreen(root);
    ui->GuideScreen = ui->GameScreen->Guide;
    ui->Popup = &root.Child("Popup").Stretch().transform();
    ui->Top = &root.Child("Top").Stretch().transform();
    ui->LoadingScreen = BuildLoadingScreen(root);

    ui->SuccScreenPrefab = RegisteredAs<SuccScreen>(kSuccScreen);
    ui->FailureScreenPrefab = RegisteredAs<FailScreen>(kFailScreen);
    ui->CompleteScreenPrefab = RegisteredAs<CompleteScreen>(kCompleteScreen);
    ui->ReviveScreenPrefab = RegisteredAs<ReviveScreen>(kReviveScreen);
    ui->ReviveScreen2Prefab = RegisteredAs<ReviveScreen2>(kReviveScreen2);
    ui->PausedScreenPrefab = RegisteredAs<PausedScreen>(kPausedScreen);
    ui->SkinRewardPrefab = RegisteredAs<SkinReward>(kSkinReward);
    ui->SettingScreenPrefab = RegisteredAs<SettingScreen>(kSettingScreen);
    ui->ShopScreenPrefab = RegisteredAs<ShopScreen>(kShopScreen);
    ui->CoinUi = RegisteredAs<CoinUI>(kCoinUI);

    root.Active(true);
    return UIManager::Instance;
}

// ---- 3. HUD --------------------------------------------------------------------------------------

GameScreen* ScreenTemplates::BuildGameScreen(UIBuilder parent, int starCount) {
    UIBuilder hud = parent.Child("GameScreen").Stretch();
    hud.Add<SafeArea>();
    auto* gs = hud.Add<GameScreen>();

    // Top bar: back, level, settings; under them the shop, reset and skip. Kept clear of a notch.
    UIBuilder top = hud.Child("TopBar").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({0, 480});
    top.Add<UIRectLayout>();
    gs->TopControls.push_back(
        S::IconButton(top, "BtnBack", {0, 1}, {110, -110}, 130, S::Face, kIconHome, S::Ink)
            .OnClick(gs, &GameScreen::OnClickBack)
            .go());
    gs->TopControls.push_back(
        S::IconButton(top, "BtnSetting", {1, 1}, {-110, -110}, 130, S::Face, kIconGear, S::Ink)
            .OnClick(gs, &GameScreen::OnClickSetting)
            .go());
    UIBuilder level =
        top.Child("Level").At({0.5f, 1}, {0, -50}, {460, 124}).Image(S::Panel, UIShape::Pill).Raycast(false);
    level.Child("LevelText").Stretch().Text("LEVEL 1", 76, S::White).Shadow(S::Shadow, {0, 5});
    gs->LevelText = level.transform().Find("LevelText")->gameObject().GetComponent<Text>();
    gs->TopControls.push_back(level.go());
    gs->TopControls.push_back(
        S::PillButton(top, "BtnSkin", {0, 1}, {130, -270}, {210, 100}, S::Purple, "SKINS", 42)
            .OnClick(gs, &GameScreen::OnClickSkin)
            .go());
    UIBuilder reset = S::IconButton(top, "BtnReset", {1, 1}, {-110, -270}, 130, S::Blue, kIconReset, S::White)
                          .Anim("Click", AnimClip::Pulse(1.18f, 0.3f))
                          .OnClick(gs, &GameScreen::OnClickReset);
    gs->BtnReset = reset.go()->GetComponent<Animator>();
    UIBuilder skip =
        top.Child("Skip").Anchors({1, 1}, {1, 1}).Pivot({0.5f, 0.5f}).Pos({-130, -420}).Size({220, 100});
    auto* skipper = skip.Add<SkipButton>();
    skipper->EnableSkip = true;
    UIBuilder skipBtn = S::PillButton(skip, "BtnSkip", {0.5f, 0.5f}, {0, 0}, {220, 100}, S::Orange,
                                      std::string(kIconPlay) + " SKIP", 42)
                            .OnClick(skipper, &SkipButton::OnClickSkip)
                            .Active(false);
    skipper->Button = skipBtn.go();

    // Progress: a bar across the top, under the level label, clear of the fridge and the open box
    // at every screen shape. It is laid out as an upright bar (the pointer and the stars move up it)
    // turned a quarter clockwise, so progress runs left to right; the stars are turned back upright.
    constexpr float kBarLength = 540;
    UIBuilder progress = top.Child("Progress")
                             .Anchors({0.5f, 1}, {0.5f, 1})
                             .Pivot({0.5f, 0.5f})
                             .Pos({0, -240})
                             .Size({80, kBarLength});
    progress.transform().SetLocalEulerAngles({0, 0, -90});
    gs->ProgressObj = progress.go();
    auto onBar = [&](const char* name, glm::vec2 pos, glm::vec2 size) {
        return progress.Child(name).Anchors({0.5f, 0}, {0.5f, 0}).Pivot({0.5f, 0.5f}).Pos(pos).Size(size);
    };
    onBar("Track", {0, kBarLength * 0.5f}, {30, kBarLength}).Image(S::Panel, UIShape::Pill).Raycast(false);
    gs->ProgressBar = onBar("Fill", {0, kBarLength * 0.5f}, {30, kBarLength})
                          .Image(S::Green, UIShape::Pill)
                          .Fill(Image::FillMethod::Vertical, 0, 0)
                          .Raycast(false)
                          .image();
    gs->PointerStartPoint = onBar("Start", {0, 0}, {0, 0}).rect();
    gs->PointerEndPoint = onBar("End", {0, kBarLength}, {0, 0}).rect();
    // The pointer under the stars, which stand on the bar: passing a mark shows the star it earns.
    UIBuilder pointer = onBar("Pointer", {0, 0}, {50, 50}).Image(S::White, UIShape::Circle).Raycast(false);
    pointer.Child("Dot").At({0.5f, 0.5f}, {0, 0}, {28, 28}).Image(S::Green, UIShape::Circle).Raycast(false);
    gs->Pointer = pointer.rect();
    gs->StarSprites = StarSprites();
    for (int i = 0; i < starCount; ++i) {
        UIBuilder star = onBar(("Star" + std::to_string(i)).c_str(), {-30, 0}, {60, 60});
        star.transform().SetLocalEulerAngles({0, 0, 90});
        star.Image(S::White, gs->StarSprites[0]).Raycast(false);
        gs->StarImages.push_back(star.image());
    }

    // Undo and OK at the screen's sides, beside the lower part of the open box and above the
    // basket row: the camera keeps the fridge's width on every portrait screen and centres the
    // scene, so the strips outside the fridge are free at this height. (Under the row there is no
    // room once the banner shows.) Next level under the progress bar, clear of the open box; the
    // start hint over the fridge.
    UIBuilder undo = S::IconButton(hud, "BtnUndo", {0, 0.5f}, {kSideButtonInset, kSideButtonHeight},
                                   kSideButtonSize, S::Orange, kIconUndo, S::White, 72)
                         .OnClick(gs, &GameScreen::OnClickUndo);
    // Undo grows to UndoButtonScale in erase mode: it grows from its outer edge, which stays put,
    // so it never leaves the screen.
    undo.Pivot({0, 0.5f}).Pos({kSideButtonInset - kSideButtonSize / 2, kSideButtonHeight});
    gs->BtnUndo = undo.button();
    // Erase mode on: the face turns red, a red halo rings the button and an "ERASE" tag sits on it.
    constexpr Color kEraseRed{0.93f, 0.27f, 0.3f, 1};
    gs->UndoFace = undo.go()->transform().Find("Face")->gameObject().GetComponent<Image>();
    gs->UndoFaceColor = S::Orange;
    gs->UndoEraseColor = kEraseRed;
    UIBuilder erase = undo.Child("EraseLook").Stretch().Active(false);
    erase.go()->transform().SetAsFirstSibling();  // the halo goes behind the button
    erase.Child("Halo")
        .Stretch(-6, -6 - S::kButtonDepth, -6, -6)
        .Image(Color{1, 0.35f, 0.35f, 0.55f}, UIShape::RoundedRect, 42)
        .Raycast(false);
    erase.Child("Tag")
        .At({0.5f, 1}, {0, 36}, {110, 46})
        .Image(kEraseRed, UIShape::Pill)
        .Raycast(false)
        .Label("ERASE", 28, S::White);
    gs->UndoEraseLook = erase.go();
    UIBuilder chances = undo.Child("UndoChanceCount").At({1, 1}, {10, 10}, {80, 60}).Text("", 40, S::White);
    gs->UndoChanceCount = chances.go()->GetComponent<Text>();
    gs->BtnOk = S::IconButton(hud, "BtnOk", {1, 0.5f}, {-kSideButtonInset, kSideButtonHeight},
                              kSideButtonSize, S::Green, kIconOk, S::White, 72)
                    .OnClick(gs, &GameScreen::OnClickOk)
                    .button();
    // Arrows over the row's cut ends: the row scrolls on that way.
    auto* rowHint = hud.Add<RowScrollHint>();
    auto arrow = [&](const char* name, glm::vec2 corner, float x, const char* icon) {
        return hud.Child(name)
            .Anchors(corner, corner)
            .Pivot({0.5f, 0.5f})
            .Pos({x, 0})
            .Size({72, 120})
            .Image(S::Panel, UIShape::Pill)
            .Raycast(false)
            .Label(icon, 44, S::White)
            .Active(false)
            .rect();
    };
    rowHint->Left = arrow("RowMoreLeft", {0, 0}, 44, kIconBack);
    rowHint->Right = arrow("RowMoreRight", {1, 0}, -44, kIconPlay);
    // Finishing early keeps the stars earned: a star, not the video arrow of SKIP.
    gs->BtnNext = S::PillButton(top, "BtnNext", {0.5f, 1}, {0, -345}, {340, 120}, S::Green,
                                std::string(kIconStar) + " FINISH", 52)
                      .OnClick(gs, &GameScreen::OnClickNextLevel)
                      .button();
    AnimClip breathe;
    breathe.duration = 1.4f;
    breathe.loop = true;
    breathe.scale = {{0, 1}, {0.7f, 1.06f}, {1.4f, 1}};
    UIBuilder idle = hud.Child("IdleScreen")
                         .At({0.5f, 0.5f}, {0, 40}, {860, 110})
                         .Image(S::Panel, UIShape::Pill)
                         .Raycast(false)
                         .Label("Tap the fridge to open it!", 54, S::White)
                         .Anim("Idle", breathe);
    idle.go()->GetComponent<Animator>()->SetDefaultState("Idle");
    gs->IdleScreen = idle.go();
    // A star is reached and nothing else fits: the two ways on.
    UIBuilder stuck = hud.Child("StuckHint")
                          .At({0.5f, 0.5f}, {0, 40}, {960, 150})
                          .Image(S::Panel, UIShape::RoundedRect, 50)
                          .Raycast(false)
                          .Anim("Idle", breathe)
                          .Active(false);
    stuck.Child("StuckText")
        .Stretch(40, 0, 40, 0)
        .Text(std::string("Nothing else fits!\nTap ") + kIconStar + " FINISH, or undo to make room", 40,
              S::White)
        .Raycast(false);
    stuck.go()->GetComponent<Animator>()->SetDefaultState("Idle");
    gs->StuckHint = stuck.go();

    // The tutorial overlay lives with the HUD.
    gs->Guide = BuildGuideScreen(hud);
    return gs;
}

// ---- 4. hall, touch surface, loading cover -------------------------------------------------------

MainScreen* ScreenTemplates::BuildMainScreen(UIBuilder parent) {
    UIBuilder hall = parent.Child("MainScreen").Stretch();
    auto* ms = hall.Add<MainScreen>();
    hall.Child("Dim").Stretch().Image(Color{0.07f, 0.12f, 0.28f, 0.55f}).Raycast(false);
    // From the settings button down to under PLAY, inside the safe part above the banner.
    UIBuilder frame = S::SafeFrame(hall, 1480);
    Caption(frame, "Title", {0.5f, 1}, {0, -460}, {1000, 200}, "PACKWISE", 150, S::White);
    Caption(frame, "Subtitle", {0.5f, 1}, {0, -600}, {1000, 80}, "Fill the fridge, basket by basket", 50,
            S::White);
    S::PillButton(frame, "BtnPlay", {0.5f, 0}, {0, 540}, {520, 170}, S::Green, "PLAY", 84)
        .OnClick(ms, &MainScreen::OnClickPlay);
    S::IconButton(frame, "BtnSetting", {1, 1}, {-110, -110}, 130, S::Face, kIconGear, S::Ink)
        .OnClick(ms, &MainScreen::ClickSetting);
    // Where the player stands: the level reached and the coins, and the skins they buy.
    ms->CoinText = S::CoinBalance(frame, {0, 1}, {190, -110});
    ms->LevelText = Caption(frame, "LevelText", {0.5f, 0}, {0, 760}, {600, 100}, "LEVEL 1", 72, S::Gold)
                        .go()
                        ->GetComponent<Text>();
    S::PillButton(frame, "BtnSkin", {0.5f, 0}, {0, 360}, {320, 120}, S::Purple, "SKINS", 52)
        .OnClick(ms, &MainScreen::OnClickSkin);
    hall.Active(false);
    return ms;
}

TouchPad* ScreenTemplates::BuildTouchPad(UIBuilder parent) {
    return parent.Child("TouchPad").Stretch().Image(Color{0, 0, 0, 0}).Add<TouchPad>();
}

GameObject* ScreenTemplates::BuildLoadingScreen(UIBuilder parent) {
    UIBuilder cover = parent.Child("LoadingScreen").Stretch().Image(S::Launch);
    Caption(cover, "Title", {0.5f, 0.5f}, {0, S::kLaunchTitleRaise}, {1000, 200}, S::kGameName,
            S::kLaunchTitleSize, S::White);
    Caption(cover, "Note", {0.5f, 0.5f}, {0, -60}, {1000, 90}, "Loading...", 56, S::White);
    return cover.go();
}

// ---- 5. popup and top-screen templates -----------------------------------------------------------

std::unique_ptr<GameObject> ScreenTemplates::BuildPausedScreen() {
    auto proto = GameObject::CreateDetached(kPausedScreen);
    UIBuilder root(proto.get());
    root.Stretch().Add<PausedScreen>();
    root.Child("Dim").Stretch().Image(S::Dim);
    Caption(root, "Title", {0.5f, 0.5f}, {0, 80}, {1000, 180}, "PAUSED", 130, S::White);
    Caption(root, "Note", {0.5f, 0.5f}, {0, -80}, {1000, 80}, "Tap anywhere to continue", 54, S::White);
    return proto;
}

}  // namespace pw
