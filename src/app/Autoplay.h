#pragma once
// The autoplay bot (`packwise --headless --autoplay N`): plays N levels from the saved profile using
// only console-level input (taps on the door, boxes, baskets and cells, and UI clicks). Its plan for
// each level is a winning sequence found by the level checker before the game scene comes up; the
// taps then go through the real touch routing, so a plan that the game does not follow fails the run.
#include <iosfwd>

namespace pw {

class GameApp;

/// Plays `levels` levels and prints one line per level and a summary to `out`. The app must have
/// started (boot scene loaded) and run no frame yet. Returns the exit code: 0 when every level was won.
int RunAutoplay(GameApp& app, int levels, std::ostream& out);

}  // namespace pw
