#pragma once
// A floating number: "+N" rising for gains, "-N" for losses; it removes itself when its animation
// ends (the animator's end is bound to OnAnimEnd in the template).
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace pw {

class Animator;
class Text;

class ArrowNumTip final : public BehaviourOf<ArrowNumTip> {
public:
    Ref<Animator> Anim;  ///< states "Add" and "Sub"
    Ref<Text> AddText, SubText;

    void RemapRefs(const CloneMap& map) override;

    /// v > 0: AddText "+v" and "Add"; otherwise SubText "-|v|" and "Sub".
    void SetNum(int v);
    /// End of either animation: destroys the tip.
    void OnAnimEnd();
};

}  // namespace pw
