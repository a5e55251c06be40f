#pragma once
// The retry-or-pass screen with a clock and an enemy: the label counts the whole seconds left, and
// passing fires the enemy's shot, then moves on to the next level (with an interstitial where the
// ads layer allows one).
#include "screens/RetryOrPassScreen.h"

namespace pw {

class Text;

class ReviveScreen2 final : public BehaviourOf<ReviveScreen2, RetryOrPassScreen> {
public:
    Ref<Text> CountdownText;    ///< whole seconds left
    Ref<Animator> EnemyAni;     ///< has the trigger "Fire"
    float EnemyFireDura = 2;    ///< seconds between the shot and moving on
    Ref<GameObject> TouchMask;  ///< blocks input while closing

    void RemapRefs(const CloneMap& map) override;
    /// Follows the countdown each frame.
    void Update() override;

    /// The label: the fill × 8 rounded up ("8" at a full bar, "1" at 0.1, "0" at the end).
    void UpdateCountdown();
    void OnEnemyShootEnd();
    /// Raises the level by one and starts it.
    void NextLevel();

protected:
    void Pass() override;
    void OnClosing() override;
};

}  // namespace pw
