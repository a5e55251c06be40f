#pragma once
// Builds the level the game controller asks for and keeps its running state: the open box, erase
// mode and how many of the level's goods are placed. Boxes are created as children of this object,
// baskets as children of the basket row. One per game scene, reached through Instance.
#include <memory>
#include <vector>

#include "gameplay/AllLevels.h"
#include "gameplay/LevelDataSpawnController.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "platform/motion/Routine.h"

namespace pw {

class BaseBoxGrid;
class BasketController;
class BoxConroller;
class Camera;
class FridgeConroller;
class Level;
class ParticleSystem;

class LevelManager : public BehaviourOf<LevelManager, LevelDataSpawnController> {
public:
    /// The game scene's level manager, set at creation; none once it is destroyed.
    static constexpr InstanceSlot<LevelManager> Instance{};

    // ---- scene references ----
    /// The level list; level number L plays entry (L - 1) modulo its count.
    std::shared_ptr<const AllLevels> rewardedAllLeves;
    Ref<Camera> MainCamera;
    Ref<ParticleSystem> WinFx;

    // ---- state ----
    Vector3 m_mainCamPos{0, 0, 0};                         ///< camera world position recorded at start
    Quaternion m_mainCamRot{1, 0, 0, 0};                   ///< camera world rotation recorded at start
    Ref<::pw::Level> Level;                                ///< the created level piece, or none
    std::shared_ptr<const ::pw::LevelData> LevelData;      ///< record of the current level
    std::vector<Ref<BaseBoxGrid>> baseboxGrids;            ///< grids of the level's boxes, in record order
    Ref<FridgeConroller> fridgeController;                 ///< the level's fridge door
    std::vector<Ref<BasketController>> BasketControllers;  ///< the level's baskets, in row order
    /// The open box; set by the box itself when the player opens it.
    Ref<BoxConroller> ActiveBox;
    bool IsEraseMode = false;  ///< toggled by the HUD's undo button
    int CompletedCount = 0;    ///< goods of the level currently placed
    int TotalCount = 0;        ///< goods of the level (sum over its baskets)

    void Awake() override;
    /// Records the camera's start pose, has the game controller build the first level
    /// (GamePlay::Restart) and stops the win particles.
    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const CloneMap& m) override;

    /// Tears the current level down (camera back to its start pose, boxes, baskets with their
    /// goods, level piece) and builds level `levelNum`. False, with a log line, when the level list
    /// has no usable entry for it (an asset error): nothing new is built then.
    bool LoadLevel(int levelNum);
    /// CompletedCount / TotalCount in [0, 1]; 0 for a level without goods.
    float GetProgress() const;
    /// One good was placed: HUD progress, the early-finish offer from the first star threshold, and
    /// the win when it was the level's last good.
    void OnPlaceObject();
    /// One good was erased: progress goes down and the early-finish offer may be withdrawn.
    void OnEraseObject();
    /// Closes the open box, if any.
    void InActiveBox();
    /// The look of erase mode switching (`erasing`): placed goods outlined (EraseHint) and the
    /// selected basket lowered while it is on, back after. IsEraseMode itself is the caller's.
    void ShowEraseMode(bool erasing);

    // Level-building hooks of the base and of earlier builds, kept for the scene's bindings; none
    // has an effect.
    void Spawn(const ::pw::LevelData&) override {}
    void Desapwn() override {}
    void SpawnBoxes() {}
    void DepspawnBoxes() {}
    void SpawnBaskets() {}
    void DespawnBaskets() {}
    void SetToMiddle() {}
    BasketController* FindBasketObject() { return nullptr; }
    bool IsInSameSize() { return false; }
    void OnGameWon() {}
    void OnLevelUnloaded() {}
    Routine GameWonSquence() { co_return; }
    void Swap() {}

private:
    /// Stops the win effects, puts the camera back and destroys boxes, baskets and the level piece.
    void ClearLevel();
    /// Places the level's boxes under this object and records their grids.
    void BuildBoxes(const ::pw::LevelData& data);
    /// Fills the basket row from the level's basket list, sets TotalCount and centres the row.
    void BuildBaskets(const ::pw::LevelData& data);
    void ReportProgress();
};

}  // namespace pw
