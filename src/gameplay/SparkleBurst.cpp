/*
 * Throws a puff of particles at a point by restarting one reused particle system, which Of builds
 * on a child of the owner. Play stores the point and runs Burst at once or after a delay.
 */
#include "gameplay/SparkleBurst.h"

#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace pw {

SparkleBurst& SparkleBurst::Of(GameObject& owner) {
    // A child with this name but no SparkleBurst does not count, and a new one is made.
    if (Transform* child = owner.transform().Find("Sparkle"))
        if (auto* b = child->gameObject().GetComponent<SparkleBurst>()) return *b;
    GameObject* go = owner.CreateChild("Sparkle");
    auto* fx = go->AddComponent<ParticleSystem>();
    fx->look = ParticleLook::Sparkle;
    fx->loop = false;
    fx->playOnAwake = false;
    fx->duration = kCycleSeconds;
    auto* burst = go->AddComponent<SparkleBurst>();
    burst->m_system = fx;
    return *burst;
}

ParticleSystem* SparkleBurst::system() const { return m_system.get(); }

void SparkleBurst::RemapRefs(const CloneMap& map) { map.Remap(m_system); }

void SparkleBurst::Play(const Vector3& at, float delay) {
    // Burst reads this point when it runs, so a delayed puff appears where the latest Play asked.
    m_at = at;
    if (delay <= 0) {
        Burst();
        return;
    }
    Invoke("Burst", delay, [this] { Burst(); });
}

void SparkleBurst::Burst() {
    ParticleSystem* fx = m_system.get();
    if (!fx) return;
    transform().SetPosition(m_at);
    fx->Stop();  // a new cycle, so the renderer throws a new puff
    fx->Play();
    ++m_bursts;
}

}  // namespace pw
