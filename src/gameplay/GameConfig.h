#pragma once
// The tuning record: one asset (assets/config.json) that every gameplay component reads through
// the game controller (GamePlay::Instance->GameConfig). Fields are in asset order; a default is
// the value a new record holds before the asset sets it. Units: world units, degrees, seconds of
// game time.
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Material.h"

namespace pw {

struct GameConfig {
    float ShakeDura = 0.2f;           ///< not read by the game
    float ShakeStrength = 3;          ///< not read by the game
    int ShakeVibrato = 10;            ///< not read by the game
    float ShakeForce = 3;             ///< strength of GamePlay::Shake's camera impulse
    float BasketLocalDist = 0;        ///< local height of every basket under the basket row (asset)
    float BasketMargin = 0;           ///< spacing of baskets along world z; width of one pick band (asset)
    float BasketBorderMargin = 0;     ///< scroll room beyond the first and last basket (asset)
    float BasketMoveFactor = 1;       ///< row scroll gain over the finger's z movement
    float BasketSpawnPosDura = 0.3f;  ///< goods of a new basket fall this long, then freeze
    Vector3 BasketSpawnPos{0.4f, 1.5f, 0};  ///< only y is read: drop height of goods in a basket
    float BasketSpawnZDist = 0.1f;          ///< half-width of a dropped good's random local z
    float BasketSpawnXDist = 0.1f;          ///< half-width of a dropped good's random local x
    float BasketScaleUpDownDura = 0.2f;     ///< basket select/deselect tweens; first win pause
    float BasketScaleUpX = 0.22f;           ///< local x of a selected basket
    float BasketScaleUpRotateZ = 6.751f;    ///< local z rotation of a selected basket
    float BasketScaleUpScale = 1.2564001f;  ///< scale factor of a selected basket
    float CellGizmoHeight = 0.3f;           ///< editor drawing only
    bool CellGizmoOneLayer = false;         ///< editor drawing only
    Color CellGizmoColor{0, 0, 0, 0};       ///< editor drawing only
    Color CellGizmoFillColor{0, 0, 0, 0};   ///< editor drawing only
    Color CellGizmoTextColor{0, 0, 0, 0};   ///< editor drawing only
    std::string CellGizmoTextStyle;         ///< editor drawing only; empty = none
    float BoxExtendX1 = 0.1f;               ///< extra pick width beyond a grid's last column
    Vector3 ObjectSpawnScale{1, 1, 1};      ///< per-axis factor of a placed good's pop
    float ObjectSpawnDura1 = 0.15f;         ///< pop growth time
    float ObjectSpawnDura2 = 0.15f;         ///< pop return time
    float DoorOpenAngle = -120;             ///< local y rotation of an opened fridge door
    /// Progress thresholds in [0, 1], one per star; element 0 also allows finishing early (asset;
    /// the loader refuses an empty list).
    std::vector<float> StarsProgress;
    float TouchMoveThreshold = 0.1f;           ///< row travel below which a touch is a tap
    std::shared_ptr<Material> WrongObjectMat;  ///< material of the ghosts (asset), shared
    float WrongObjectShowDura = 0.3f;          ///< how long a ghost stays visible
    float WrongObjectInterval = 0.4f;          ///< no ghost this soon after a placement
    Vector3 FinishBasketManagerPos{0, 0, 0};   ///< basket row's world position after a win (asset)
    float BasketMoveOutDura = 0.3f;            ///< duration of that move
    float FinishCloseDoorDelay = 0.3f;         ///< delay before the door closes in the win sequence
    Vector3 FinishCamPos{0, 0, 0};             ///< camera world position after a win (asset)
    /// Camera world rotation after a win (asset; stored as x, y, z, w; all zero until set).
    Quaternion FinishCamRot{0, 0, 0, 0};
    float FinishCamDura = 2;     ///< duration of the camera's move and turn
    float FinishFxDelay = 0.3f;  ///< from the camera move's start to the win particles
    float FinishWait = 2.5f;     ///< from the win particles to the level-complete screen

    // ---- between levels (docs/economy.md) ----
    int LevelCentsBase = 50;     ///< a won level's earned amount in cents before its goods
    int LevelCentsPerGood = 10;  ///< cents added per good placed
    int LevelCentsMax = 400;     ///< cap of the earned amount (bounds the ranking scroll)
    int RankStart = 2500;        ///< the player's first ranking position
    int RankStartCents = 1000;   ///< the player's first ranking money, in cents
    /// Consolation coins of the fail screen: (minimum, maximum) pairs, level n uses pair (n-1) mod count.
    std::vector<int> FailCoinRewardList{5, 10, 10, 20, 20, 30};
    float FailCountdown = 10;  ///< seconds the fail screen waits before restarting by itself; 0 never
    /// Levels whose first win shows the skin reward popup (each showing fills a quarter).
    std::vector<int> SkinRewardLevels{2, 3, 4, 5, 6, 7, 8, 9};
    int CoinRewardFirstLevel = 12;  ///< first won level followed by the coin reward scene; 0 never
    int CoinRewardEvery = 4;        ///< then every this many levels

    // ---- display (docs/performance.md) ----
    /// The 3-D view's render scale in the window: 0.5..1 pins it; 0 ("auto" in the file) lets the
    /// dynamic resolution controller pick it from measured frame times.
    float renderScale = 0;
};

}  // namespace pw
