/*
 * Advances the window by the real time since the previous call, then lets the pacer wait according
 * to the work done.
 */
#include "app/PlayLoop.h"

#include "app/GameWindow.h"

namespace pw {

PlayLoop::PlayLoop(GameWindow& window)
    : m_window(window), m_pacer(window.RefreshRate()), m_last(Clock::now()) {}

FramePacer::Duration PlayLoop::Frame() {
    const auto now = Clock::now();
    float dt = std::chrono::duration<float>(now - m_last).count();
    m_last = now;
    // The excess of a long stall is dropped, as m_last has already moved on.
    if (dt > kMaxStep) dt = kMaxStep;
    m_window.Frame(dt);
    return m_pacer.WaitAfter(Clock::now() - now);
}

}  // namespace pw
