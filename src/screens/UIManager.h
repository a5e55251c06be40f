#pragma once
// The single registry of the game's screens. It holds the screens that live for the whole game (the
// hall screen, the in-game HUD, the tutorial overlay, the touch surface, the loading cover), the
// templates of the popups, and two layers for created screens: `Popup` (result, revive, pause and
// reward popups) and `Top` (settings and shop).
//
// Layouts: hall (ShowHallUI), playing (ShowGameUI) and result (ShowResultUI, then a result popup).
// Every layout change destroys the popups under `Popup` (at the end of the frame); screens under
// `Top` are left alone. The level-complete, fail and pause screens exist at most once each.
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Object.h"
#include "platform/core/Prefab.h"

namespace pw {

class Camera;
class CoinUI;
class CompleteScreen;
class FailScreen;
class GameObject;
class GameScreen;
class GuideScreen;
class MainScreen;
class PausedScreen;
class ReviveScreen;
class ReviveScreen2;
class SettingScreen;
class ShopScreen;
class SkinReward;
class SuccScreen;
class TouchPad;
class Transform;

class UIManager final : public BehaviourOf<UIManager> {
public:
    Prefab<CoinUI> CoinUi;  ///< coin counter that coin-fly effects may create under Popup
    /// The live registry; a second registry destroys its own object.
    static constexpr InstanceSlot<UIManager> Instance{};
    Ref<Transform> Top;           ///< parent of the settings and shop screens
    Ref<Transform> Popup;         ///< parent of result, revive, pause and reward popups
    Ref<Transform> ScoreTipRoot;  ///< not read
    Ref<::pw::MainScreen> MainScreen;
    Ref<::pw::GameScreen> GameScreen;
    Ref<::pw::GuideScreen> GuideScreen;  ///< may be none
    Ref<::pw::TouchPad> TouchPad;
    Ref<GameObject> LoadingScreen;  ///< loading cover; the controller hides it when a level is ready
    Prefab<SuccScreen> SuccScreenPrefab;
    Prefab<FailScreen> FailureScreenPrefab;
    Prefab<CompleteScreen> CompleteScreenPrefab;
    Prefab<ReviveScreen> ReviveScreenPrefab;
    Prefab<ReviveScreen2> ReviveScreen2Prefab;  ///< opened from the console only
    Prefab<PausedScreen> PausedScreenPrefab;
    Prefab<SkinReward> SkinRewardPrefab;
    Prefab<SettingScreen> SettingScreenPrefab;
    Prefab<ShopScreen> ShopScreenPrefab;
    Prefab<GameObject> ScoreTipPrefab;  ///< not read
    Prefab<GameObject> NewScorePrefab;  ///< new-score effect
    Ref<Camera> UICamera;               ///< kept alive across scene loads

    void Awake() override;
    void OnDestroy() override;
    void RemapRefs(const CloneMap& map) override;

    /// HUD hidden; hall screen and touch surface shown; popups destroyed.
    void ShowHallUI();
    /// HUD shown; hall screen hidden; touch surface shown; popups destroyed; the hall's
    /// NeedClickToStart cleared.
    void ShowGameUI();
    /// Hall screen and touch surface hidden; popups destroyed; the HUD left as it is.
    void ShowResultUI();
    /// HUD hidden, then a fail screen under Popup unless one is open.
    void ShowFailUI();
    /// A level-complete screen under Popup unless one is open.
    void ShowSuccScreen();
    /// A short level-complete banner under Popup (every call).
    void ShowCompleteScreen();
    /// A revive offer under Popup (every call).
    void ShowReviveScreen();
    /// The retry-or-pass screen with the enemy under Popup (every call).
    void ShowReviveScreen2();
    /// A pause overlay under Popup unless one is open.
    void ShowPausedScreen();
    /// A skin reward popup under Popup (every call); returns it.
    SkinReward* ShowSkinReward();
    /// A settings screen under Top (every call).
    void ShowSettingScreen();
    /// A shop screen under Top (every call).
    void ShowShopScreen();
    /// The new-score effect under Popup.
    void ShowNewScore();
    void SetScore(int score);
    /// The HUD's progress, set without animation.
    void SetProgresss(float p);
    /// HUD level label, progress (no animation) and score.
    void ResetGameScreen(int levelNum, float progress, int score);

private:
    void DestroyPopups();
};

}  // namespace pw
