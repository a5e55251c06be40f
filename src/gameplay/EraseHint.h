#pragma once
// The look of a placed good while erase mode is on: a red outline around the good's touch volume,
// so the player sees which goods a touch would take back, whatever their colour. Made on the good
// on first use (a child "EraseOutline") and switched on and off after.
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"

namespace pw {

class LineRenderer;

class EraseHint final : public BehaviourOf<EraseHint> {
public:
    static constexpr Color kColor{1.0f, 0.25f, 0.28f, 1};
    static constexpr float kWidth = 0.025f;   ///< world units
    static constexpr float kMargin = 0.012f;  ///< the outline stands this far off the volume

    /// Switches the hint on `good` (made on first use).
    static void Set(GameObject& good, bool on);
    bool on() const;
    LineRenderer* outline() const;

    void RemapRefs(const CloneMap& map) override;

private:
    Ref<LineRenderer> m_outline;
};

}  // namespace pw
