#pragma once
// The window figures command (`packwise --bench-window`): the busiest shipped level on show in the
// real window for a number of frames, then frame-time percentiles, the render scale in force, the
// process's resident memory and the game's heap allocations per frame, printed for a reader.
#include <iosfwd>

namespace pw {

class AllLevels;
class GameApp;
class GameWindow;

class WindowBench {
public:
    /// The shipped level with the most goods (ties: the most boxes), numbered from 1.
    static int BusiestLevel(const AllLevels& levels);

    /// Brings the busiest level up in `window`, lets its goods settle and the start-up's ad traffic
    /// end (until three seconds pass without a heap allocation, at most 30 s), then times `frames`
    /// frames of 1/60 s twice: the old path (full resolution, 4x multisampling), then the game's own at
    /// render `scale` (0: the dynamic scale), and prints both side by side with memory and allocations of the
    /// second run to `out`. Returns the process exit code (1 when the level does not become ready, with the
    /// reason on `err`).
    static int Run(GameApp& app, GameWindow& window, int frames, float scale, std::ostream& out,
                   std::ostream& err);
};

}  // namespace pw
