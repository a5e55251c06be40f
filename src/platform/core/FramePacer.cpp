#include "platform/core/FramePacer.h"

#include <cmath>

namespace pw {

FramePacer::FramePacer(double hz) : m_period(1.0 / (std::isfinite(hz) && hz > 0 ? hz : 60.0)) {}

FramePacer::Duration FramePacer::WaitAfter(Duration frame) const {
    if (!(frame < m_period * 0.5)) return Duration::zero();  // it waited for the display, or is slow
    return m_period - (frame > Duration::zero() ? frame : Duration::zero());
}

}  // namespace pw
