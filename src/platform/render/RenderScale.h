#pragma once
// Dynamic resolution: picks the 3-D pass's render scale from measured frame render times, so the
// frame stays inside its budget on a slow device and returns to full sharpness on a fast one.
//
// Each frame's render time feeds a moving average. Above `overMs` for `downFrames` frames in a row
// the scale steps down by `downStep`; below `underMs` for `upFrames` frames it steps up by `upStep`.
// The gap between the two thresholds (and the slower climb) keeps it from flickering between two
// scales. The slowest frames count on their own, since the frames drawn whole (a level appearing,
// a camera shake) come in short runs that an average smooths away: more than `slowFrames` frames
// over `overMs` within about `upFrames` frames step down too, and any frame over it restarts the
// climb. After a step the average is rescaled by the change in pixel count, its best guess of the
// new cost, and the streaks start again. Pure logic: no GL, so it is tested with tables of times.
namespace pw {

class RenderScale {
public:
    struct Tuning {
        float minScale = 0.5f;  ///< never below: the 3-D view must stay readable
        float maxScale = 1.0f;
        float overMs = 13.0f;  ///< the frame budget (16.7 ms at 60 Hz) less room for the game's own work
        float underMs = 8.0f;  ///< well under: one step up still stays under overMs
        int downFrames = 6;    ///< frames over before stepping down (about 0.1 s at 60 Hz)
        int upFrames = 60;     ///< frames under before stepping up (about a second)
        float downStep = 0.1f;
        float upStep = 0.05f;
        float smoothing = 0.2f;  ///< weight of the newest frame in the moving average
        float slowFrames = 3;    ///< frames over overMs in about upFrames frames that step down
    };

    RenderScale() : RenderScale(Tuning{}) {}
    explicit RenderScale(const Tuning& tuning);

    /// The tuning for a display refreshing `hz` times a second: the 60 Hz thresholds scaled by the
    /// frame period (a 120 Hz phone steps down over 6.5 ms). Not finite or not positive: 60 Hz.
    static Tuning ForRefreshRate(double hz);

    /// Holds the scale at `scale` (clamped to the tuning's range) whatever the times say.
    void Pin(float scale);
    /// Lets the times drive the scale again, from the pinned value.
    void Unpin();
    bool Pinned() const { return m_pinned; }

    /// Feeds one frame's render time in milliseconds (ignored when not finite or negative) and
    /// returns the scale for the next frame.
    float Update(double renderMs);

    float Scale() const { return m_scale; }
    /// The moving average of the render time, in ms (0 before the first frame).
    double AverageMs() const { return m_average; }
    const Tuning& tuning() const { return m_tuning; }

private:
    void StepTo(float scale);

    Tuning m_tuning;
    float m_scale;
    bool m_pinned = false;
    double m_average = 0;
    bool m_primed = false;
    int m_over = 0, m_under = 0;
    double m_slow = 0;  // frames over overMs, each fading over about upFrames frames
};

}  // namespace pw
