#pragma once
// Arrows at the screen's sides that say the basket row goes on beyond the edge: while a level is
// played, each arrow shows where a basket is cut by that side of the screen (the row scrolls
// sideways there) and sits at the row's height. A row that fits shows none.
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace pw {

class RectTransform;

class RowScrollHint final : public BehaviourOf<RowScrollHint> {
public:
    /// The arrows, children of the HUD anchored to its bottom-left and bottom-right corners.
    Ref<RectTransform> Left;
    Ref<RectTransform> Right;

    void RemapRefs(const CloneMap& map) override;
    void LateUpdate() override;
};

}  // namespace pw
