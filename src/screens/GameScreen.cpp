/*
 * Drives the in-game HUD: gameplay calls in to move it through the stages of a level, and its
 * button handlers call out to the game controller, level manager, ads and analytics. OnGameStart
 * resets everything left from the previous attempt, and later calls reveal controls step by step.
 * Progress reaches the bar, pointer and stars through SetProgresss alone, and both ways of
 * changing erase mode end in ToggleEraseMode. Handlers that could disturb a finished level return
 * early in the Result state.
 */
#include "screens/GameScreen.h"

#include <algorithm>

#include "ads/Ads.h"
#include "analytics/GAWrapper.h"
#include "device/AudioManager.h"
#include "gameplay/GamePlay.h"
#include "gameplay/LevelManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/motion/Tween.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "profile/Game.h"
#include "profile/User.h"
#include "screens/GuideScreen.h"
#include "screens/SkipButton.h"
#include "screens/StarPop.h"
#include "screens/UIManager.h"

namespace pw {
namespace {

// Seconds the bar takes to reach a new value in play.
constexpr float kFillDuration = 0.2f;

// The star thresholds of the tuning record; none without a controller.
const std::vector<float>& Thresholds() {
    // Static, so that the returned reference stays valid when there is no controller.
    static const std::vector<float> none;
    return GamePlay::Instance ? GamePlay::Instance->GameConfig.StarsProgress : none;
}

int CurrentLevel() { return GamePlay::Instance ? GamePlay::Instance->CurrentLevel() : 1; }

// Accepts null and leaves an object alone when it is already in the wanted state, so callers may
// repeat a call freely.
void SetShown(GameObject* go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}

// Gives the object that carries a component, or null for an empty reference, which SetShown then
// ignores.
template <class T>
GameObject* ObjectOf(const Ref<T>& r) {
    T* c = r.get();
    return c ? &c->gameObject() : nullptr;
}

bool InResult() { return GamePlay::Instance && GamePlay::Instance->GameState == GameState::Result; }

void PlayButtonSound() {
    if (AudioManager::Instance) AudioManager::Instance->PlayButtonSound();
}

}  // namespace

void GameScreen::Awake() { SetLevel(1); }

// Points a cloned HUD at its own parts. A Ref added to the class has to be added here too, or the
// clone would keep using the template's object.
void GameScreen::RemapRefs(const CloneMap& map) {
    map.Remap(LevelText);
    map.Remap(IdleScreen);
    map.Remap(StuckHint);
    map.Remap(BtnReset);
    map.Remap(Guide);
    map.Remap(BtnOk);
    map.Remap(BtnUndo);
    map.Remap(UndoChanceCount);
    map.Remap(UndoEraseLook);
    map.Remap(UndoFace);
    map.Remap(BtnNext);
    map.Remap(ProgressObj);
    map.Remap(ProgressBar);
    for (auto& s : StarImages) map.Remap(s);
    map.Remap(Pointer);
    map.Remap(PointerStartPoint);
    map.Remap(PointerEndPoint);
    for (auto& c : TopControls) map.Remap(c);
}

// ---- progress ------------------------------------------------------------------------------------

float GameScreen::PointerY(float p) const {
    const RectTransform* a = PointerStartPoint.get();
    const RectTransform* b = PointerEndPoint.get();
    if (!a || !b) return 0;
    // Clamping keeps the pointer between its two marks. With marks at y -200 and 300, progress 0.5
    // gives 50, and 1.2 gives 300 like 1.
    const float t = std::clamp(p, 0.0f, 1.0f);
    return a->anchoredPosition().y + (b->anchoredPosition().y - a->anchoredPosition().y) * t;
}

void GameScreen::ShowStar(size_t i, bool full) {
    if (i >= StarImages.size()) return;
    if (Image* img = StarImages[i].get()) img->SetSprite(StarSprites[full ? 1 : 0]);
}

// The sprite on the image is the only record of a star's state, so this answers for what is drawn,
// not for the progress last set.
bool GameScreen::StarShown(size_t i) const {
    const Image* img = i < StarImages.size() ? StarImages[i].get() : nullptr;
    return img && img->sprite() == StarSprites[1];
}

void GameScreen::SetProgresss(float p, bool smooth) {
    if (Image* bar = ProgressBar.get()) {
        // A fill still running would overwrite the new value; the new one starts from where it stands.
        Tween::Kill(bar);
        if (smooth)
            Tween::FillAmount(*bar, p, kFillDuration);
        else
            bar->SetFillAmount(p);
    }
    // The pointer jumps straight to its new place, even when the bar is tweened.
    if (RectTransform* ptr = Pointer.get())
        ptr->SetAnchoredPosition({ptr->anchoredPosition().x, PointerY(p)});
    const std::vector<float>& stars = Thresholds();
    // Thresholds may outnumber the star images; ShowStar and StarShown check the index themselves.
    for (size_t i = 0; i < stars.size(); ++i) {
        // Reaching the threshold exactly counts: with thresholds 0.25, 0.5 and 0.75, progress 0.5
        // fills two stars. Falling below one empties its star again, so the star can pop a second
        // time.
        const bool full = p >= stars[i];
        // A star reached in play (not a reset) pops.
        const bool reached = full && smooth && !StarShown(i);
        // This has to come after reached is worked out, since it changes the sprite that StarShown
        // reads.
        ShowStar(i, full);
        if (reached && i < StarImages.size())
            if (Image* img = StarImages[i].get()) StarPop::Of(*img).Pop();
    }
}

void GameScreen::SetLevel(int lv) {
    if (Text* t = LevelText.get()) t->SetText("LEVEL " + std::to_string(lv));
}

// ---- level state ---------------------------------------------------------------------------------

void GameScreen::OnGameStart() {
    SetShown(IdleScreen.get(), true);
    ShowStuckHint(false);
    ShowTopControls(true);
    SetShown(ObjectOf(BtnReset), false);
    SetShown(ObjectOf(BtnOk), false);
    SetShown(ObjectOf(BtnUndo), false);
    SetShown(ObjectOf(BtnNext), false);
    SetShown(ProgressObj.get(), false);
    if (Image* bar = ProgressBar.get()) {
        // A fill still running from the last attempt would pull the bar away from zero.
        Tween::Kill(bar);
        bar->SetFillAmount(0);
    }
    if (Text* t = UndoChanceCount.get()) t->SetText("");
    if (Button* undo = BtnUndo.get()) {
        // An attempt can end with the undo button enlarged or in mid-tween, so both the tween and
        // the scale are reset.
        Tween::Kill(&undo->transform());
        undo->transform().SetLocalScale({1, 1, 1});
    }
    // Resets the look only; the level manager's IsEraseMode is not touched here.
    ShowUndoErasing(false);
    const std::vector<float>& stars = Thresholds();
    for (size_t i = 0; i < StarImages.size(); ++i) ShowStar(i, false);
    // Puts each star at the height the pointer has at that star's threshold, so pointer and star
    // meet when the star fills.
    for (size_t i = 0; i < stars.size() && i < StarImages.size(); ++i)
        if (Image* img = StarImages[i].get())
            if (auto* rt = img->GetComponent<RectTransform>())
                rt->SetAnchoredPosition({rt->anchoredPosition().x, PointerY(stars[i])});
    // Passing false for smooth sets the bar at once and keeps stars from popping.
    SetProgresss(0, false);
}

void GameScreen::OnGameRunning() {
    SetShown(IdleScreen.get(), false);
    SetShown(ObjectOf(BtnReset), true);
    SetShown(ProgressObj.get(), true);
}

void GameScreen::OnPlaceObject() {
    SetShown(ObjectOf(BtnUndo), true);
    SetShown(ObjectOf(BtnOk), true);
}

void GameScreen::CanNextLevel(bool b) { SetShown(ObjectOf(BtnNext), b); }

// Goes to ToggleEraseMode directly, past the Result check in OnClickUndo, so erase mode can still
// be left once a result is showing.
void GameScreen::CanceUndo() {
    if (LevelManager::Instance && LevelManager::Instance->IsEraseMode) ToggleEraseMode();
}

void GameScreen::HidePlayControls() {
    SetShown(ObjectOf(BtnNext), false);
    SetShown(ObjectOf(BtnUndo), false);
    SetShown(ObjectOf(BtnOk), false);
    SetShown(ObjectOf(BtnReset), false);
    // The skip button is not among the HUD's references, so it is looked up among the children.
    if (auto* skip = gameObject().GetComponentInChildren<SkipButton>(true)) skip->Hide();
    ShowTopControls(false);
    ShowStuckHint(false);
}

void GameScreen::ShowStuckHint(bool shown) { SetShown(StuckHint.get(), shown); }

void GameScreen::ShowTopControls(bool shown) {
    for (const Ref<GameObject>& c : TopControls) SetShown(c.get(), shown);
}

void GameScreen::Hide() { gameObject().SetActive(false); }

// ---- button handlers -----------------------------------------------------------------------------

void GameScreen::OnClickUndo() {
    if (InResult()) return;
    ToggleEraseMode();
}

void GameScreen::ToggleEraseMode() {
    LevelManager* lm = LevelManager::Instance;
    // The mode is read once, before the flag flips below; the later steps rely on this old value,
    // where !erasing means entering.
    const bool erasing = lm && lm->IsEraseMode;
    if (Button* undo = BtnUndo.get()) {
        Transform& t = undo->transform();
        // On a quick second tap the earlier scale tween may still be running and would fight the
        // new one.
        Tween::Kill(&t);
        if (erasing)
            Tween::Scale(t, Vector3(1, 1, 1), UndoButtonDura);
        else
            Tween::Scale(t, Vector3(UndoButtonScale, UndoButtonScale, 1), UndoButtonDura);
    }
    // Only entering erase mode is counted, not leaving it.
    if (!erasing)
        if (GAWrapper* ga = GAWrapper::Instance) ga->PE_Click_Undo(CurrentLevel());
    if (lm) lm->IsEraseMode = !lm->IsEraseMode;
    ShowUndoErasing(!erasing);
    if (lm) lm->ShowEraseMode(!erasing);
    // The guide is told on leaving as well as on entering; it merely records that undo was used.
    if (GuideScreen* g = Guide.get()) g->OnClickUndo();
}

void GameScreen::ShowUndoErasing(bool erasing) {
    SetShown(UndoEraseLook.get(), erasing);
    if (Image* face = UndoFace.get()) face->SetColor(erasing ? UndoEraseColor : UndoFaceColor);
}

void GameScreen::OnClickOk() {
    if (InResult()) return;
    // The box is closed while erase mode is still as it was; CanceUndo then does nothing unless
    // the mode is on.
    if (LevelManager::Instance) LevelManager::Instance->InActiveBox();
    CanceUndo();
}

void GameScreen::OnClickNextLevel() {
    if (InResult()) return;
    // Reported first, so that the level number is read before GameSuccess runs.
    if (GAWrapper* ga = GAWrapper::Instance) ga->PE_Click_NextLevel(CurrentLevel());
    if (GamePlay::Instance) GamePlay::Instance->GameSuccess();
}

// This handler, like settings and back, has no Result check. HidePlayControls hides the top
// controls instead.
void GameScreen::OnClickSkin() {
    if (GamePlay::Instance) GamePlay::Instance->ShowSkinShop();
    if (GAWrapper* ga = GAWrapper::Instance) {
        ga->DE_Shop();
        ga->PE_ClickShop(CurrentLevel());
    }
}

void GameScreen::OnClickSetting() {
    PlayButtonSound();
    if (UIManager::Instance) UIManager::Instance->ShowSettingScreen();
}

void GameScreen::OnClickBack() {
    if (GamePlay::Instance) GamePlay::Instance->EnterHallState();
}

void GameScreen::OnClickSkip() {
    if (InResult()) return;
    PlayButtonSound();
    Ads::ShowRewarded(AdPlacement::SkipReward, Ads::MarkLevel::Always, CurrentLevel(),
                      [](bool isReqSucc, bool isRewarded, Advertiser) {
                          // Without an earned reward the level simply goes on, unlike the fail
                          // screen's skip, which restarts it.
                          if (!isReqSucc || !isRewarded) return;
                          User& user = Game::User();
                          user.SetLevelNum(user.LevelNum() + 1);
                          if (GamePlay::Instance) GamePlay::Instance->NextLevel();
                      });
}

void GameScreen::OnClickReset() {
    GamePlay* gp = GamePlay::Instance;
    if (!gp || gp->GameState == GameState::Result) return;
    PlayButtonSound();
    Log().debug("reset game");
    // Read before the reset, so the ad check and both events refer to the same level.
    const int level = gp->CurrentLevel();
    if (Ads* ads = Ads::Instance; ads && level > 3 && ads->CanPlayInterstitial(level)) {
        // The reset below does not wait for the ad, so this callback only records that it was
        // shown. Restarting from here too would throw away the new attempt.
        ads->ShowInterstitial([](bool isReqSucc, bool, Advertiser) {
            if (isReqSucc && Ads::Instance) Ads::Instance->PlayedInterstitialAds(CurrentLevel());
        });
    }
    if (GAWrapper* ga = GAWrapper::Instance) {
        ga->PE_ResetClick(level);
        ga->PE_CompleteReplaypageTimes(level);
    }
    gp->ResetCount += 1;
    gp->ResetGame(false);
    gp->EnterGameState();
    // Brings the HUD back to its level-start state once the game state has been entered again.
    if (UIManager* ui = UIManager::Instance)
        if (GameScreen* hud = ui->GameScreen.get()) hud->OnGameStart();
    if (Animator* anim = BtnReset.get()) anim->Play("Click", 0);
}

}  // namespace pw
