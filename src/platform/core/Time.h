#pragma once
// Game time. Seconds in the game's rules are game time (scaled); the pause overlay sets the scale
// to 0. Headless frames are a fixed 1/60 s of unscaled time. The clocks are doubles: a float clock
// stops advancing by 1/60 s steps after about 2^19 s (six days), and a long session must not freeze.

namespace pw {

struct TimeState {
    double time = 0;               ///< game time since start, seconds (scaled)
    float deltaTime = 0;           ///< game time of the current frame
    double unscaledTime = 0;       ///< real time since start
    float unscaledDeltaTime = 0;   ///< real time of the current frame
    float timeScale = 1;           ///< 0 pauses game time
    float fixedDeltaTime = 0.02f;  ///< physics step
    long frameCount = 0;           ///< frames run so far (the current frame's number during Step)
};

/// Static access to the current engine's clock, as the game code reads it.
struct Time {
    static double time();
    static float deltaTime();
    static double unscaledTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float s);
    static long frameCount();
};

}  // namespace pw
