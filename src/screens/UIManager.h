#pragma once
// The registry of the game's screens. Stand-in until the screens land: it switches its layouts by
// showing and hiding the HUD and the touch surface, creates empty placeholders for popups and
// top screens, and records every call in the CallLog ("UIManager.ShowSuccScreen").
#include "platform/Behaviour.h"
#include "platform/Object.h"

namespace pw {

class GameObject;
class Transform;
class GameScreen;
class GuideScreen;
class TouchPad;

class UIManager : public BehaviourOf<UIManager> {
public:
    /// The live registry; a second registry destroys itself.
    static UIManager* Instance;

    Ref<Transform> Top;    ///< parent of the settings and shop screens
    Ref<Transform> Popup;  ///< parent of result, revive, pause and reward popups
    Ref<::pw::GameScreen> GameScreen;
    Ref<::pw::GuideScreen> GuideScreen;  ///< may be none
    Ref<::pw::TouchPad> TouchPad;
    Ref<GameObject> LoadingScreen;  ///< loading cover, hidden when a level is ready

    /// The live registry's HUD, or null when there is no registry or HUD.
    static ::pw::GameScreen* HUD();
    /// The HUD's tutorial overlay (GameScreen.Guide), or null.
    static ::pw::GuideScreen* Guide();

    void Awake() override;
    void OnDestroy() override;
    void RemapRefs(const CloneMap& map) override;

    /// Hall layout: HUD hidden, touch surface shown, popups destroyed.
    void ShowHallUI();
    /// Playing layout: HUD and touch surface shown, popups destroyed.
    void ShowGameUI();
    /// Result layout: touch surface hidden, popups destroyed; the HUD stays as it is.
    void ShowResultUI();
    /// HUD hidden and a fail screen placeholder under Popup.
    void ShowFailUI();
    /// A level-complete screen placeholder under Popup, unless one is open.
    void ShowSuccScreen();
    /// A settings screen placeholder under Top.
    void ShowSettingScreen();
    void SetScore(int score);
    void SetProgresss(float p);
    void ResetGameScreen(int levelNum, float progress, int score);

private:
    void SetTouchPadShown(bool shown);
    void DestroyPopups();
};

}  // namespace pw
