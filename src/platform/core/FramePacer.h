#pragma once
// Paces a window's loop to the display when its swap does not. A swap that waits for the display's
// refresh (vsync) paces the loop by itself; a software GL or a display server without vsync
// returns at once, and the loop would draw frames nobody sees as fast as the CPU allows (a desktop
// with Mesa's software GL ran the level at rest on more than two cores). A frame that came back in
// less than half a refresh period plainly did not wait: the loop then waits out the rest of the
// period. A frame that took longer is left alone, so a working vsync is never second-guessed (its
// frames take about one period) and a slow frame is never made slower. Pure logic, no clock.
#include <chrono>

namespace pw {

class FramePacer {
public:
    using Duration = std::chrono::duration<double>;

    /// For a display refreshing `hz` times a second (not finite or not positive: 60).
    explicit FramePacer(double hz);

    /// How long to wait after a frame that took `frame` (from its start to the swap's return)
    /// before the next one starts: zero, or what is left of the refresh period.
    Duration WaitAfter(Duration frame) const;

    Duration Period() const { return m_period; }

private:
    Duration m_period;
};

}  // namespace pw
