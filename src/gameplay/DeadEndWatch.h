#pragma once
// Watches a level in play for a dead end and fails the level there: goods are left in the baskets,
// none of them fits anywhere in any box (cells only fill up, so only erasing can change that), and
// the first star is not reached (else the next-level button already ends the level). The fail
// screen then offers the way back: a revive that returns to play in erase mode. Because that way
// back is a rewarded video, a dead end is only declared while the revive video is ready; otherwise
// the player keeps playing and can undo by themselves.
#include "platform/core/Behaviour.h"

namespace pw {

class BaseBoxGrid;
class LevelManager;
struct ObjectData;

class DeadEndWatch final : public BehaviourOf<DeadEndWatch> {
public:
    /// Whether a block of `od` fits in `grid` at some origin and layer (every cell inside and empty).
    static bool Fits(const BaseBoxGrid& grid, const ObjectData& od);
    /// Goods remain in the baskets and none of them fits in any box.
    static bool IsStuck(const LevelManager& lm);

    void Update() override;

private:
    int m_checkedCompleted = -1;  // placed goods at the last check
    bool m_told = false;          // the no-video case was logged for this dead end
    double m_nextAsk = 0;         // game time of the next readiness question
};

}  // namespace pw
