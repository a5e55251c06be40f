#pragma once
// A small puff of glints at a point, for a good landing in its cell. One per owner, made on first
// use as a hidden-until-needed child of the owner and reused: every Play throws a new puff (the
// previous one keeps fading). Drawn by the scene renderer as a ParticleLook::Sparkle system.
#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"

namespace pw {

class ParticleSystem;

class SparkleBurst final : public BehaviourOf<SparkleBurst> {
public:
    static constexpr float kCycleSeconds = 0.8f;  ///< longer than any glint lives

    /// The owner's burst, made on the first call (a child named "Sparkle").
    static SparkleBurst& Of(GameObject& owner);

    /// Throws a puff at world point `at` after `delay` seconds of game time (0: now).
    void Play(const Vector3& at, float delay = 0);
    /// Puffs thrown so far.
    int bursts() const { return m_bursts; }
    ParticleSystem* system() const;

    void RemapRefs(const CloneMap& map) override;

private:
    void Burst();

    Ref<ParticleSystem> m_system;
    Vector3 m_at{0};
    int m_bursts = 0;
};

}  // namespace pw
