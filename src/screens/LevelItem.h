#pragma once
// One entry of the hall's level list: the level number with a marker for passed, new (the level
// reached) or locked; a click starts it through the hall screen above it.
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"

namespace pw {

class GameObject;
class Text;

class LevelItem final : public BehaviourOf<LevelItem> {
public:
    Color LevelTextColorUnlock{1, 1, 1, 1};
    Color LevelTextColorLock{0.6f, 0.6f, 0.6f, 1};
    Ref<Text> LevelText;
    Ref<GameObject> UnlockStatus, NewStatus, LockStatus;
    int m_level = 0;

    void RemapRefs(const CloneMap& map) override;

    /// Shows level `lv`: the label coloured locked or unlocked, exactly one marker shown.
    void Reset(int lv);
    /// Bound to the entry: the hall screen among the ancestors starts the level (none: nothing).
    void OnClick();
};

}  // namespace pw
