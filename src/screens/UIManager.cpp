/*
 * Switches between the hall, playing and result layouts by toggling long-lived screens, and
 * creates other screens from templates under one of two layers. Screens and templates are checked
 * before use, so an unassigned one skips its step and the rest of the layout change still happens.
 * Awake claims the shared instance and OnDestroy gives it back. The score and progress setters
 * pass their values straight to the HUD and keep no copy here.
 */
#include "screens/UIManager.h"

#include "framework/SceneSingleton.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "screens/CoinUI.h"
#include "screens/CompleteScreen.h"
#include "screens/FailScreen.h"
#include "screens/GameScreen.h"
#include "screens/GuideScreen.h"
#include "screens/MainScreen.h"
#include "screens/PausedScreen.h"
#include "screens/ReviveScreen.h"
#include "screens/ReviveScreen2.h"
#include "screens/SettingScreen.h"
#include "screens/ShopScreen.h"
#include "screens/SkinReward.h"
#include "screens/SuccScreen.h"
#include "screens/TouchPad.h"

namespace pw {
namespace {

// Accepts null, so a layout change can pass on the result of ObjectOf without checking it first.
void SetShown(GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

// Gives the game object behind a component reference, or null when the reference is empty, which
// SetShown then ignores.
template <class T>
GameObject* ObjectOf(const Ref<T>& r) {
    T* c = r.get();
    return c ? &c->gameObject() : nullptr;
}

// A copy of `prefab` under `layer`; the copy's component, or null when the template is missing.
template <class T>
T* Create(const Prefab<T>& prefab, const Ref<Transform>& layer) {
    const T* proto = prefab.get();
    if (!proto) return nullptr;
    return Instantiate(*proto, layer.get());
}

}  // namespace

void UIManager::Awake() {
    // A second manager leaves here, before it can make its own camera's hierarchy outlive the
    // scene.
    if (!ClaimInstance(Instance, this, InstancePolicy::FirstStays)) return;
    // The root object is the one handed over, so the whole hierarchy that holds the camera is kept
    // and not just the camera.
    if (Camera* cam = UICamera.get())
        Engine::Get().scenes().DontDestroyOnLoad(&cam->transform().root()->gameObject());
}

void UIManager::OnDestroy() { ReleaseInstance(Instance, this); }

// Covers the references to scene objects. The templates are not remapped, so a new scene reference
// added to the class needs a line here while a new template does not.
void UIManager::RemapRefs(const CloneMap& map) {
    map.Remap(Top);
    map.Remap(Popup);
    map.Remap(ScoreTipRoot);
    map.Remap(MainScreen);
    map.Remap(GameScreen);
    map.Remap(GuideScreen);
    map.Remap(TouchPad);
    map.Remap(LoadingScreen);
    map.Remap(UICamera);
}

// Destruction happens at the end of the frame, so childCount stays the same while the loop walks
// the indices. A popup created after this call in the same frame is not marked and survives.
void UIManager::DestroyPopups() {
    if (Transform* p = Popup.get())
        for (int i = 0; i < p->childCount(); ++i) Destroy(&p->GetChild(i)->gameObject());
}

void UIManager::ShowHallUI() {
    SetShown(ObjectOf(GameScreen), false);
    SetShown(ObjectOf(MainScreen), true);
    SetShown(ObjectOf(TouchPad), true);
    DestroyPopups();
}

void UIManager::ShowGameUI() {
    SetShown(ObjectOf(GameScreen), true);
    if (auto* hud = GameScreen.get()) hud->ShowTopControls(true);
    SetShown(ObjectOf(MainScreen), false);
    SetShown(ObjectOf(TouchPad), true);
    DestroyPopups();
    // Inside this class the member MainScreen hides the class of the same name, so the type has to
    // be written with ::pw::.
    if (::pw::MainScreen* hall = MainScreen.get()) hall->NeedClickToStart = false;
}

void UIManager::ShowResultUI() {
    // The HUD object itself stays active here and is just told to hide its play controls, whereas
    // ShowFailUI deactivates it whole.
    if (auto* hud = GameScreen.get()) hud->HidePlayControls();
    SetShown(ObjectOf(MainScreen), false);
    SetShown(ObjectOf(TouchPad), false);
    DestroyPopups();
}

void UIManager::ShowFailUI() {
    SetShown(ObjectOf(GameScreen), false);
    // The slot is filled when a fail screen is created and emptied when it is destroyed, so a
    // repeated call in between adds nothing.
    if (!FailScreen::Instance) Create(FailureScreenPrefab, Popup);
}

void UIManager::ShowSuccScreen() {
    if (!SuccScreen::Instance) Create(SuccScreenPrefab, Popup);
}

void UIManager::ShowCompleteScreen() { Create(CompleteScreenPrefab, Popup); }

void UIManager::ShowReviveScreen() { Create(ReviveScreenPrefab, Popup); }

void UIManager::ShowReviveScreen2() { Create(ReviveScreen2Prefab, Popup); }

void UIManager::ShowPausedScreen() {
    if (!PausedScreen::Instance) Create(PausedScreenPrefab, Popup);
}

// The result is null when the template is missing, so a caller must check it before use.
SkinReward* UIManager::ShowSkinReward() { return Create(SkinRewardPrefab, Popup); }

void UIManager::ShowSettingScreen() { Create(SettingScreenPrefab, Top); }

void UIManager::ShowShopScreen() { Create(ShopScreenPrefab, Top); }

void UIManager::ShowNewScore() {
    if (const GameObject* proto = NewScorePrefab.get()) Instantiate(*proto, Popup.get());
}

void UIManager::SetScore(int score) {
    if (::pw::GameScreen* hud = GameScreen.get()) hud->SetScore(score);
}

void UIManager::SetProgresss(float p) {
    if (::pw::GameScreen* hud = GameScreen.get()) hud->SetProgresss(p, false);
}

void UIManager::ResetGameScreen(int levelNum, float progress, int score) {
    if (::pw::GameScreen* hud = GameScreen.get()) {
        hud->SetLevel(levelNum);
        hud->SetProgresss(progress, false);
        hud->SetScore(score);
    }
}

}  // namespace pw
