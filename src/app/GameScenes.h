#pragma once
// The game's scenes, in build order:
//   0 "Boot"        the boot component (Launch), which loads "Game"
//   1 "Skin"        the skin shop (GamePlay::ShowSkinShop loads build position 1)
//   2 "Game"        controller, level manager, basket row, camera, screen registry and services
//   3 "CoinReward"  the coin reward popup scene (loaded on top of "Game")
//   4 "SkinReward"  the skin reward popup scene (loaded on top of "Game")
//
// World layout of "Game" (left-handed, y up): the basket row runs along world z (the level manager
// spaces baskets along world z and the row scrolls along it), so the camera looks along +x from the
// -x side and sees the row sideways below the fridge; level pieces face -x, their door towards the
// camera, and a box opens to a pose between the camera and the fridge.
#include <memory>

#include "platform/math/Math.h"

namespace pw {

class SceneManager;
struct GameAssets;

class GameScenes {
public:
    static constexpr const char* kBoot = "Boot";
    static constexpr const char* kSkin = "Skin";
    static constexpr const char* kGame = "Game";
    static constexpr const char* kCoinReward = "CoinReward";
    static constexpr const char* kSkinReward = "SkinReward";

    // Layout of the game scene (world units, Euler degrees), matching the shipped assets: the camera
    // looks along +x, pitched down; screen right is world -z.
    static constexpr Vector3 kCameraPosition{-5.2f, 3.3f, 0};
    static constexpr Vector3 kCameraEuler{22, 90, 0};
    /// The view is framed for a 9:16 phone; a taller screen keeps its width and shows more above
    /// and below (Camera::SetFitAspect).
    static constexpr float kCameraFitAspect = 9.0f / 16.0f;
    /// The view a little wider than that framing, so the fridge, the open box and the basket row
    /// leave room at the sides for undo and OK, and a selected basket stays above the banner.
    static constexpr float kCameraViewMargin = 1.25f;
    /// On a landscape screen the picture rises by this share of the height, so the basket row stands
    /// clear of the banner's strip (its top edge, 13 % up a 1080-pixel height, meets the row's front).
    static constexpr float kCameraLandscapeLift = 0.05f;
    /// The row stands a little in front of the fridge's door leaves' swing (they reach x = -1.93).
    static constexpr Vector3 kBasketRowPosition{-2.4f, 0.35f, 0};
    /// Where the win particles burst: above the fridge.
    static constexpr Vector3 kWinFxPosition{-1.8f, 1.4f, 0};
    /// The row's touch slab: under the baskets (never inside them, where goods fall), as long as
    /// any scroll needs. Baskets sit at row-local z = BasketMargin * i from 0 on, so the slab must
    /// reach the last basket's band: 24 long covers 15 baskets at the shipped margin (0.8).
    static constexpr Vector3 kBasketRowSlabCenter{0, -0.05f, 0};
    static constexpr Vector3 kBasketRowSlabSize{1.0f, 0.04f, 24};

    /// Registers every scene with the loaded assets; the builders keep `assets` alive.
    static void Register(SceneManager& scenes, const std::shared_ptr<const GameAssets>& assets);
};

}  // namespace pw
