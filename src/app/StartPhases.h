#pragma once
// How long the game's start took, phase by phase, for the figures commands: the engine with its
// stores, the window with its GL context, the assets, the scenes up to the boot scene, the first
// frame drawn.
#include <chrono>
#include <string>

namespace pw {

struct StartPhases {
    using Clock = std::chrono::steady_clock;

    /// Milliseconds from `t0` to now.
    static double Since(Clock::time_point t0) {
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }

    /// When the start began (the game's object made; with a window, as the window began to open).
    Clock::time_point begun = Clock::now();
    /// Phase lengths in ms; negative: the phase was not part of this start.
    /// The engine, the stores and the services (the game's object made), less assetsMs: the assets
    /// are read while the stores open, so this is what the stores took beyond them.
    double setupMs = 0;
    double windowMs = -1;
    /// Of windowMs, what the window system and the GL driver took to make the window and context.
    double contextMs = -1;
    /// Reading and parsing the asset files.
    double assetsMs = 0;
    double scenesMs = 0;
    /// With a window, setup, assets and scenes run on a worker while the window opens: how long the
    /// window then waited for them.
    double waitedMs = -1;
    /// From `begun` to the launch screen shown: the player's first frame.
    double launchMs = -1;
    /// The first frame of the game itself, from its start to its end.
    double firstFrameMs = -1;
    /// From `begun` to the end of the first game frame.
    double totalMs = -1;

    /// One line for a reader, e.g. "start ms: window+context 41.2 (context 30.1) / alongside: setup
    /// 8.0, assets 9.1, scenes 3.3 (waited 0.0) / first frame 31.0 (launch screen) / first game frame
    /// 12.0 / total 53.9".
    std::string Line() const;
};

}  // namespace pw
