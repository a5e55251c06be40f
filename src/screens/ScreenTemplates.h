#pragma once
// The screens, built in code: one builder function per screen, and the registry's canvas that holds
// them. Popups and top screens are templates in the engine's template registry (names below); the
// screens that live for the whole game are built straight into the scene.
//
// Canvas of the registry, bottom to top: touch surface, hall screen, HUD (with the tutorial
// overlay), Popup layer, Top layer, loading cover.
#include <memory>

#include "platform/ui/UIBuilder.h"

namespace pw {

class CoinFly;
class CoinUI;
class GameObject;
class GameScreen;
class GuideScreen;
class MainScreen;
class ShopScreen;
class SkinPicture;
class Templates;
class TouchPad;
class UIManager;

class ScreenTemplates {
public:
    static constexpr const char* kSuccScreen = "UI/SuccScreen";
    static constexpr const char* kFailScreen = "UI/FailScreen";
    static constexpr const char* kCompleteScreen = "UI/CompleteScreen";
    static constexpr const char* kReviveScreen = "UI/ReviveScreen";
    static constexpr const char* kReviveScreen2 = "UI/ReviveScreen2";
    static constexpr const char* kPausedScreen = "UI/PausedScreen";
    static constexpr const char* kSkinReward = "UI/SkinReward";
    static constexpr const char* kSettingScreen = "UI/SettingScreen";
    static constexpr const char* kShopScreen = "UI/ShopScreen";
    static constexpr const char* kSkinPicture = "UI/SkinPicture";
    static constexpr const char* kCoinUI = "UI/CoinUI";
    static constexpr const char* kCoinReward = "UI/CoinReward";

    /// Registers every popup and top-screen template that `templates` does not hold yet.
    static void Register(Templates& templates);
    /// Builds the registry's canvas in the active scene, with the event system, every long-lived
    /// screen and the layers, wired to the templates (registered first where missing). Returns the
    /// registry; while another registry is live, builds nothing and returns that one.
    static UIManager* BuildRegistry();

    // Screens that live for the whole game, built under `parent`.
    static GameScreen* BuildGameScreen(UIBuilder parent, int starCount = 3);
    static MainScreen* BuildMainScreen(UIBuilder parent);
    static TouchPad* BuildTouchPad(UIBuilder parent);
    /// The tutorial overlay of the HUD (in GuideScreenTemplate.cpp).
    static GuideScreen* BuildGuideScreen(UIBuilder hud);
    static GameObject* BuildLoadingScreen(UIBuilder parent);

    // Templates (detached prototypes).
    static std::unique_ptr<GameObject> BuildSuccScreen(int starCount = 3);
    static std::unique_ptr<GameObject> BuildSkinReward();
    static std::unique_ptr<GameObject> BuildCoinReward();
    /// The coin counter template (also built into the result screens by BuildCoinCounter).
    static std::unique_ptr<GameObject> BuildCoinUI();
    /// A coin counter under `parent`: a pill with the coin icon on its left and the balance.
    static CoinUI* BuildCoinCounter(UIBuilder parent, glm::vec2 anchor, glm::vec2 centre);
    /// A coin fly effect of `coins` coin images centred on `parent`, flying to `counter`.
    static CoinFly* BuildCoinFly(UIBuilder parent, CoinUI* counter, int coins = 10);
    /// A full-screen input blocker under `parent`, hidden (shown while coins fly).
    static GameObject* BuildTouchMask(UIBuilder parent);
    static std::unique_ptr<GameObject> BuildFailScreen();
    /// The retry-or-pass screens (in ReviveScreenTemplate.cpp).
    static std::unique_ptr<GameObject> BuildCompleteScreen();  ///< in CompleteScreenTemplate.cpp
    static std::unique_ptr<GameObject> BuildReviveScreen();
    static std::unique_ptr<GameObject> BuildReviveScreen2();
    static std::unique_ptr<GameObject> BuildPausedScreen();
    static std::unique_ptr<GameObject> BuildSettingScreen();  ///< in SettingScreenTemplate.cpp
    /// The skin shop (ShopScreenTemplate.cpp); its preview uses the kSkinPicture template when registered.
    static std::unique_ptr<GameObject> BuildShopScreen();
    /// A fridge picture that fills its parent, painted by its SkinPicture.
    static std::unique_ptr<GameObject> BuildSkinPicture();
    /// The fridge picture drawn into `parent` (which it fills): every picture of a skin is this one.
    static SkinPicture* DrawSkinPicture(UIBuilder parent);
    /// The shop's own scene content: a canvas with an event system and the shop screen, in the active
    /// scene (templates registered first where missing). Returns the screen.
    static ShopScreen* BuildShopCanvas();
};

}  // namespace pw
