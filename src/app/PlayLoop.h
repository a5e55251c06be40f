#pragma once
// The game played in real time, one frame a call. The native loop calls Frame until the window
// closes and sleeps for what it returns; in a page the browser calls it once a display frame
// (WebPage), and paces it itself.
#include <chrono>

#include "platform/core/FramePacer.h"

namespace pw {

class GameWindow;

class PlayLoop {
public:
    explicit PlayLoop(GameWindow& window);
    /// Steps and draws one frame with the real time since the last (a long stall cut short so the
    /// game never jumps); returns how long to wait before the next where the swap does not wait.
    FramePacer::Duration Frame();

private:
    using Clock = std::chrono::steady_clock;
    static constexpr float kMaxStep = 0.05f;  // seconds
    GameWindow& m_window;
    FramePacer m_pacer;
    Clock::time_point m_last;
};

}  // namespace pw
