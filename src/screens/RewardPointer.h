#pragma once
// The reward pointer of the level-complete screen: it sweeps to and fro over a bar of multiplier
// zones and reports each zone it enters to the screen (SuccScreen::OnRewardPointEvent with the
// zone's reward index: 0 is x2, 1 is x3, ...). Disabling it stops the pointer where it stands.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace pw {

class RectTransform;
class SuccScreen;

class RewardPointer final : public BehaviourOf<RewardPointer> {
public:
    std::vector<int> Zones;   ///< reward index of each zone, left to right
    float SweepDura = 1.6f;   ///< seconds of one pass from one end to the other
    Ref<RectTransform> Bar;   ///< the zone bar; the pointer travels its width
    Ref<RectTransform> Mark;  ///< the pointer itself (a child of the bar, centre-anchored)
    Ref<SuccScreen> Screen;

    void RemapRefs(const CloneMap& map) override;
    void Start() override;
    void Update() override;

    /// Zone under position `u` (0 the left end, 1 the right end) of `zoneCount` equal zones.
    static int ZoneAt(float u, int zoneCount);
    /// Position 0..1 after `t` seconds of sweeping back and forth with passes of `dura` seconds.
    static float PingPong(float t, float dura);

private:
    void Place();
    float m_time = 0;
    int m_zone = -1;
};

}  // namespace pw
