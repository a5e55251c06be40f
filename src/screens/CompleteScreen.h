#pragma once
// The short level-complete banner shown when a revive is declined: it names the level, and when its
// animation ends it moves on to the next level, with an interstitial first where pacing allows.
#include "platform/core/Object.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Text.h"
#include "screens/UIScreen.h"

namespace pw {

class CompleteScreen final : public BehaviourOf<CompleteScreen, UIScreen> {
public:
    Ref<Text> LevelText;  ///< "LEVEL {0}" with the controller's current level
    Ref<Animator> Anim;   ///< the banner's animation; its end calls OnAnimFinish

    /// Shows the level and plays the banner's animation.
    void Start() override;
    /// Called by the end of the banner's animation.
    void OnAnimFinish();
    /// Asks for an interstitial where pacing allows, then starts the next level in every case.
    void Dismiss();
    /// `GamePlay.NextLevel()`.
    void NextLevel();

    void RemapRefs(const CloneMap& map) override;
};

}  // namespace pw
