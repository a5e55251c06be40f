/*
 * Checks during play whether a remaining good still fits in a box, and fails the level if none
 * does. Update runs the search only when the count of placed goods differs from the last one
 * checked, since the cells fill up only with placements. Before the first star a dead end leads to
 * GameFail once a revive video is ready; after it, only the stuck hint is switched.
 */
#include "gameplay/DeadEndWatch.h"

#include "gameplay/HudAccess.h"

#include "ads/Ads.h"
#include "gameplay/BaseBoxGrid.h"
#include "gameplay/BasketController.h"
#include "gameplay/BasketObject.h"
#include "gameplay/GamePlay.h"
#include "gameplay/HudAccess.h"
#include "gameplay/LevelManager.h"
#include "gameplay/ObjectGridDataContainer.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace pw {

// Tries each origin at which the block stays inside the grid: a block 2 wide in a grid 3 wide has
// origins 0 and 1. A block larger than the grid in some direction leaves that loop empty, so the
// answer is false. The block is tested only in its given orientation.
bool DeadEndWatch::Fits(const BaseBoxGrid& g, const ObjectData& od) {
    for (int z = 0; z + od.ZSize <= g.sizeZ; ++z)
        for (int x = 0; x + od.XSize <= g.sizeX; ++x)
            for (int y = 0; y + od.YSize <= g.sizeY; ++y) {
                bool free = true;
                for (int i = 0; free && i < od.XSize; ++i)
                    for (int j = 0; free && j < od.YSize; ++j)
                        for (int k = 0; free && k < od.ZSize; ++k)
                            free = !g.Cell(x + i, y + j, z + k).HasObject();
                if (free) return true;
            }
    return false;
}

bool DeadEndWatch::IsStuck(const LevelManager& lm) {
    bool anyLeft = false;
    for (const Ref<BasketController>& ref : lm.BasketControllers) {
        const BasketController* b = ref.get();
        if (!b || b->GetActiveObjectCount() == 0) continue;
        const BasketObject* good = b->BasketObject.get();
        const ObjectGridDataContainer* placed = good ? good->correspondingObject.get() : nullptr;
        // A basket without a linked good is passed over and doesn't count as goods left.
        if (!placed) continue;
        anyLeft = true;
        for (const Ref<BaseBoxGrid>& grid : lm.baseboxGrids)
            if (grid && Fits(*grid, placed->ObjectData)) return false;
    }
    // With nothing left in the baskets this is false: a finished level is not a dead end.
    return anyLeft;
}

void DeadEndWatch::Update() {
    GamePlay* gp = GamePlay::Instance;
    LevelManager* lm = LevelManager::Instance;
    if (!gp || !lm || !gp->IsGameState() || !gp->IsStageReady() || gp->IsPressed() || lm->IsEraseMode) {
        if (lm && lm->IsEraseMode) {
            // No count of placed goods equals -1, so the next eligible frame checks again even if
            // the count is back at an earlier value.
            m_checkedCompleted = -1;  // look again once the player has undone
            if (GameScreen* hud = CurrentHud()) hud->ShowStuckHint(false);
        }
        return;
    }
    if (lm->CompletedCount == m_checkedCompleted) return;
    const auto& stars = gp->GameConfig.StarsProgress;
    if (!stars.empty() && lm->GetProgress() >= stars.front()) {
        // Past the first star a dead end is not a failure: the player is told the ways on.
        m_checkedCompleted = lm->CompletedCount;
        if (GameScreen* hud = CurrentHud()) hud->ShowStuckHint(IsStuck(*lm));
        return;
    }
    if (!IsStuck(*lm)) {
        m_checkedCompleted = lm->CompletedCount;
        m_told = false;
        return;
    }
    if (Time::time() < m_nextAsk) return;
    Ads* ads = Ads::Instance;
    // m_checkedCompleted is left alone on this path, so the dead end is examined again on later
    // frames and a video that becomes ready is noticed.
    if (!ads || !ads->IsRewardedVideoReady(AdPlacement::Revive)) {
        // Asked again twice a second: the video may become ready while the player thinks.
        m_nextAsk = Time::time() + 0.5;
        if (!m_told)
            Log().info("dead end on level {}, no revive video ready: play goes on", gp->CurrentLevel());
        m_told = true;
        return;
    }
    // Reset before failing, so that play resumed after a revive is checked afresh.
    m_checkedCompleted = -1;
    m_told = false;
    gp->GameFail();
}

}  // namespace pw
