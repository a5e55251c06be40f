#include "screens/UIManager.h"

#include "framework/CallLog.h"
#include "framework/SceneSingleton.h"
#include "platform/GameObject.h"
#include "screens/GameScreen.h"
#include "screens/GuideScreen.h"
#include "screens/TouchPad.h"

namespace pw {

UIManager* UIManager::Instance = nullptr;

void UIManager::Awake() { ClaimInstance(Instance, this, false); }
void UIManager::OnDestroy() { ReleaseInstance(Instance, this); }

::pw::GameScreen* UIManager::HUD() { return Instance ? Instance->GameScreen.get() : nullptr; }

::pw::GuideScreen* UIManager::Guide() {
    ::pw::GameScreen* hud = HUD();
    return hud ? hud->Guide.get() : nullptr;
}

void UIManager::RemapRefs(const CloneMap& map) {
    map.Remap(Top);
    map.Remap(Popup);
    map.Remap(GameScreen);
    map.Remap(GuideScreen);
    map.Remap(TouchPad);
    map.Remap(LoadingScreen);
}

void UIManager::SetTouchPadShown(bool shown) {
    if (::pw::TouchPad* pad = TouchPad.get()) pad->gameObject().SetActive(shown);
}

void UIManager::DestroyPopups() {
    if (Transform* p = Popup.get())
        for (int i = 0; i < p->childCount(); ++i) Destroy(&p->GetChild(i)->gameObject());
}

void UIManager::ShowHallUI() {
    CallLog::Call("UIManager.ShowHallUI");
    if (auto* gs = GameScreen.get()) gs->gameObject().SetActive(false);
    SetTouchPadShown(true);
    DestroyPopups();
}

void UIManager::ShowGameUI() {
    CallLog::Call("UIManager.ShowGameUI");
    if (auto* gs = GameScreen.get()) gs->gameObject().SetActive(true);
    SetTouchPadShown(true);
    DestroyPopups();
}

void UIManager::ShowResultUI() {
    CallLog::Call("UIManager.ShowResultUI");
    SetTouchPadShown(false);
    DestroyPopups();
}

void UIManager::ShowFailUI() {
    CallLog::Call("UIManager.ShowFailUI");
    if (auto* gs = GameScreen.get()) gs->Hide();
    if (Transform* p = Popup.get()) GameObject::Create("FailScreen", p);
}

void UIManager::ShowSuccScreen() {
    CallLog::Call("UIManager.ShowSuccScreen");
    Transform* p = Popup.get();
    if (p && !p->Find("SuccScreen")) GameObject::Create("SuccScreen", p);
}

void UIManager::ShowSettingScreen() {
    CallLog::Call("UIManager.ShowSettingScreen");
    if (Transform* t = Top.get()) GameObject::Create("SettingScreen", t);
}

void UIManager::SetScore(int score) {
    CallLog::Call("UIManager.SetScore", score);
    if (auto* gs = GameScreen.get()) gs->SetScore(score);
}

void UIManager::SetProgresss(float p) {
    CallLog::Call("UIManager.SetProgresss", p);
    if (auto* gs = GameScreen.get()) gs->SetProgresss(p, false);
}

void UIManager::ResetGameScreen(int levelNum, float progress, int score) {
    CallLog::Call("UIManager.ResetGameScreen", levelNum, progress, score);
    if (auto* gs = GameScreen.get()) {
        gs->SetLevel(levelNum);
        gs->SetProgresss(progress, false);
        gs->SetScore(score);
    }
}

}  // namespace pw
