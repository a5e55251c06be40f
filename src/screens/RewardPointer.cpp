/*
 * Turns elapsed time into a position on the bar, moves the mark there and tells the screen when
 * the zone changes. Start and Update share Place, so the first zone is already reported at time 0.
 */
#include "screens/RewardPointer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "screens/SuccScreen.h"

namespace pw {

void RewardPointer::RemapRefs(const CloneMap& map) {
    map.Remap(Bar);
    map.Remap(Mark);
    map.Remap(Screen);
}

int RewardPointer::ZoneAt(float u, int zoneCount) {
    if (zoneCount <= 0) return -1;
    // At the right end u is 1, so 5 zones would give index 5; the clamp keeps it at 4.
    return std::clamp(static_cast<int>(std::floor(u * static_cast<float>(zoneCount))), 0, zoneCount - 1);
}

float RewardPointer::PingPong(float t, float dura) {
    if (dura <= 0) return 0;
    const float phase = std::fmod(t / dura, 2.0f);
    // With t = 2 and passes of 1.6 s the phase is 1.25, so the way back gives 0.75.
    return phase <= 1 ? phase : 2 - phase;
}

void RewardPointer::Start() { Place(); }

void RewardPointer::Update() {
    m_time += Time::deltaTime();
    Place();
}

void RewardPointer::Place() {
    const float u = PingPong(m_time, SweepDura);
    if (RectTransform* mark = Mark.get()) {
        const float w = Bar ? Bar->rect().width : 0;
        mark->SetAnchoredPosition({(u - 0.5f) * w, mark->anchoredPosition().y});
    }
    const int zone = ZoneAt(u, static_cast<int>(Zones.size()));
    if (zone == m_zone || zone < 0) return;
    m_zone = zone;
    if (SuccScreen* s = Screen.get()) s->OnRewardPointEvent(Zones[static_cast<size_t>(zone)]);
}

}  // namespace pw
