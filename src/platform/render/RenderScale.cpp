#include "platform/render/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace pw {

RenderScale::RenderScale(const Tuning& tuning) : m_tuning(tuning), m_scale(tuning.maxScale) {}

RenderScale::Tuning RenderScale::ForRefreshRate(double hz) {
    Tuning t;
    if (!std::isfinite(hz) || hz <= 0) return t;
    const float k = static_cast<float>(60.0 / hz);
    t.overMs *= k;
    t.underMs *= k;
    // A second's worth of frames before a step up, as at 60 Hz.
    t.upFrames = std::max(1, static_cast<int>(std::lround(t.upFrames / k)));
    t.downFrames = std::max(1, static_cast<int>(std::lround(t.downFrames / k)));
    return t;
}

void RenderScale::Pin(float scale) {
    m_pinned = true;
    StepTo(scale);
}

void RenderScale::Unpin() { m_pinned = false; }

float RenderScale::Update(double renderMs) {
    if (!std::isfinite(renderMs) || renderMs < 0) return m_scale;
    m_average = m_primed ? m_average + (renderMs - m_average) * m_tuning.smoothing : renderMs;
    m_primed = true;
    if (m_pinned) return m_scale;
    const bool slow = renderMs > m_tuning.overMs;
    m_slow = m_slow * (1.0 - 1.0 / std::max(m_tuning.upFrames, 1)) + (slow ? 1 : 0);
    m_over = m_average > m_tuning.overMs ? m_over + 1 : 0;
    m_under = m_average < m_tuning.underMs && !slow ? m_under + 1 : 0;
    if ((m_over >= m_tuning.downFrames || m_slow > m_tuning.slowFrames) && m_scale > m_tuning.minScale)
        StepTo(m_scale - m_tuning.downStep);
    else if (m_under >= m_tuning.upFrames && m_scale < m_tuning.maxScale)
        StepTo(m_scale + m_tuning.upStep);
    return m_scale;
}

void RenderScale::StepTo(float scale) {
    // Rounded to hundredths so steps down and up meet on the same scales.
    const float next = std::clamp(std::round(scale * 100.0f) / 100.0f, m_tuning.minScale, m_tuning.maxScale);
    if (next == m_scale) return;
    // Raster time goes with the pixel count: the best guess of the new average until frames show it.
    const double area = double(next) * next / (double(m_scale) * m_scale);
    m_average *= area;
    m_scale = next;
    m_over = m_under = 0;
    m_slow = 0;
}

}  // namespace pw
