#pragma once
// A level-progress widget for result screens: current and next level numbers, a bar whose fill
// range is set in the template, and a "cleared" or "completed" line.
#include <utility>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace pw {

class Image;
class Text;

class ProgressUI final : public BehaviourOf<ProgressUI> {
public:
    Ref<Text> CurrLevelNum1, CurrLevelNum2, NextLevelNum1, NextLevelNum2;
    Ref<Image> ProgressBar;
    std::pair<float, float> ProgressBarRange{0, 1};  ///< fill at progress 0 and at progress 1
    Ref<Text> CompletedText, CleardText;

    void RemapRefs(const CloneMap& map) override;

    /// Current level labels show `lv`, next level labels `lv` + 1.
    void SetLevel(int lv);
    /// Fill interpolated over ProgressBarRange at `p` clamped to 0..1.
    void SetProgresss(float p);
    /// Level and progress of the controller; "Level {0} cleared!" on success, else
    /// "{0}% completed" with the progress in whole percent (truncated).
    void RefreshResultUI(bool succ);
};

}  // namespace pw
