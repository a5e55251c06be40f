#pragma once
// A particle emitter as game code drives it: play, stop, whether it plays, its start colour. It keeps
// the emitter's clock only; drawing belongs to the renderer, which reads this state.
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"

namespace pw {

/// What a cycle throws: paper confetti (a won level, the door's puff) or a small, quick puff of
/// round glints (a good landing in its cell).
enum class ParticleLook : uint8_t { Confetti, Sparkle };

class ParticleSystem final : public BehaviourOf<ParticleSystem> {
public:
    ParticleLook look = ParticleLook::Confetti;
    /// Seconds one cycle of emission lasts.
    float duration = 5;
    /// Starts a new cycle at the end of each one; otherwise the system stops after `duration`.
    bool loop = true;
    /// Starts playing each time the component becomes enabled on an active object.
    bool playOnAwake = true;

    bool IsScript() const override { return false; }

    Color startColor() const { return m_startColor; }
    void SetStartColor(Color c) { m_startColor = c; }

    /// Starts emitting; a stopped system starts a new cycle, a playing one carries on.
    void Play();
    /// Stops emitting and rewinds the cycle.
    void Stop();
    bool isPlaying() const { return m_playing; }
    bool isStopped() const { return !m_playing; }
    /// Seconds into the current cycle.
    float time() const { return m_time; }
    /// Times Play started a new cycle, so a renderer can tell a restart from a carry-on.
    unsigned playCount() const { return m_playCount; }

    void OnEnable() override;
    void Update() override;

private:
    Color m_startColor{1, 1, 1, 1};
    float m_time = 0;
    bool m_playing = false;
    unsigned m_playCount = 0;
};

}  // namespace pw
