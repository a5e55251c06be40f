#pragma once
// A one-shot burst of particles simulated on the CPU (confetti for a won level, puffs of sparkles):
// emitted at once, thrown in a cone, pulled by gravity and air drag, spinning, fading out at the end
// of their lives. Deterministic for a given seed. Draw with Renderer::DrawParticles.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

#include "platform/render/Renderer.h"

namespace pw {

class ParticleBurst {
public:
    struct Desc {
        int count = 80;
        glm::vec3 origin{0};
        glm::vec3 direction{0, 1, 0};  ///< centre of the cone
        float spreadDegrees = 35;      ///< half-angle of the cone
        float speedMin = 3, speedMax = 6;
        float lifetime = 1.8f;        ///< seconds
        float lifetimeJitter = 0.5f;  ///< each particle lives lifetime +- this
        glm::vec3 gravity{0, -6, 0};
        float drag = 1.5f;             ///< velocity lost per second, proportionally
        glm::vec2 size{0.09f, 0.05f};  ///< confetti strips
        float spin = 9;                ///< max radians per second either way
        std::vector<glm::vec4> colors{{1.0f, 0.42f, 0.45f, 1},
                                      {1.0f, 0.8f, 0.3f, 1},
                                      {0.4f, 0.8f, 0.55f, 1},
                                      {0.38f, 0.65f, 1.0f, 1},
                                      {0.8f, 0.5f, 1.0f, 1}};
        bool round = false;
        uint32_t seed = 1;
    };

    /// Adds `desc.count` particles (earlier ones keep flying).
    void Emit(const Desc& desc);
    /// Advances the simulation by `dt` seconds and drops dead particles.
    void Update(float dt);
    bool Alive() const { return !m_particles.empty(); }
    size_t Count() const { return m_particles.size(); }
    /// Appends the live particles' quads to `out`.
    void Collect(std::vector<Particle>& out) const;
    void Clear() { m_particles.clear(); }

private:
    struct State {
        glm::vec3 position, velocity;
        glm::vec4 color;
        glm::vec2 size;
        float rotation, spin, age, life, drag;
        glm::vec3 gravity;
        bool round;
    };
    std::vector<State> m_particles;
};

}  // namespace pw
