#pragma once
// The autoplay bot (`packwise --headless --autoplay N`): plays N levels from the saved profile using
// only console-level input (taps on the door, boxes, baskets and cells, and UI clicks). Its plan for
// each level is a winning sequence found by the level checker before the game scene comes up; the
// taps then go through the real touch routing, so a plan that the game does not follow fails the run.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/LevelChecker.h"

namespace pw {

class GameApp;

/// Plays `levels` levels and prints one line per level and a summary to `out`. The app must have
/// started (boot scene loaded) and run no frame yet. Returns the exit code: 0 when every level was won.
int RunAutoplay(GameApp& app, int levels, std::ostream& out);

/// The checker's winning moves for level `level` (1-based entry of the shipped list), or the problem
/// when it finds none. Run while no game scene does: the checker needs the stage to itself until the
/// end of the next frame.
Result<std::vector<LevelChecker::Move>> PlanLevel(GameApp& app, int level);
/// Plays `moves` on the level on show (ready, its door shut) until it is won, each game frame
/// through `frame`; a failure names the step that failed.
Status PlayToWin(GameApp& app, const std::vector<LevelChecker::Move>& moves, std::function<void()> frame);

}  // namespace pw
