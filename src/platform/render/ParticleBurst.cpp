/*
 * Simulates short-lived particles on the CPU. Emit fills in their random starting states, Update
 * moves them and erases the expired ones, and Collect turns the rest into quads without changing
 * them. All three work on m_particles, where bursts with different drag and gravity can mix
 * because each particle carries its own.
 */
#include "platform/render/ParticleBurst.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <random>

namespace pw {

void ParticleBurst::Emit(const Desc& d) {
    std::mt19937 rng(d.seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const glm::vec3 axis =
        glm::length(d.direction) > 1e-6f ? glm::normalize(d.direction) : glm::vec3(0, 1, 0);
    // Any two directions perpendicular to the axis span the cone's base.
    const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    // t2 needs no normalizing: axis and t1 are perpendicular unit vectors.
    const glm::vec3 t1 = glm::normalize(glm::cross(axis, helper)), t2 = glm::cross(axis, t1);
    const float cosMax = std::cos(glm::radians(std::clamp(d.spreadDegrees, 0.0f, 180.0f)));
    for (int i = 0; i < d.count; ++i) {
        // With a spread of 60 degrees cosMax is 0.5, so a draw of 0.5 gives cosT = 0.75, about 41
        // degrees off the axis.
        const float cosT = 1.0f - unit(rng) * (1.0f - cosMax);  // uniform over the cone's cap
        const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
        const float phi = unit(rng) * glm::two_pi<float>();
        const glm::vec3 dir = axis * cosT + (t1 * std::cos(phi) + t2 * std::sin(phi)) * sinT;
        State s;
        s.position = d.origin;
        s.velocity = dir * (d.speedMin + (d.speedMax - d.speedMin) * unit(rng));
        s.color = d.colors.empty() ? glm::vec4(1) : d.colors[size_t(rng() % d.colors.size())];
        s.size = d.size * (0.75f + 0.5f * unit(rng));
        s.rotation = unit(rng) * glm::two_pi<float>();
        s.spin = (unit(rng) * 2 - 1) * d.spin;
        s.age = 0;
        // The floor keeps life above zero even when the jitter exceeds the lifetime; Collect
        // divides by it.
        s.life = std::max(0.05f, d.lifetime + (unit(rng) * 2 - 1) * d.lifetimeJitter);
        s.drag = d.drag;
        s.gravity = d.gravity;
        s.round = d.round;
        m_particles.push_back(s);
    }
}

void ParticleBurst::Update(float dt) {
    for (State& s : m_particles) {
        s.velocity += s.gravity * dt;
        // Clamped at zero so that a long step stops the particle instead of reversing it; drag 1.5
        // over 0.1 s keeps 0.85 of the velocity.
        s.velocity *= std::max(0.0f, 1.0f - s.drag * dt);
        s.position += s.velocity * dt;
        s.rotation += s.spin * dt;
        s.age += dt;
    }
    std::erase_if(m_particles, [](const State& s) { return s.age >= s.life; });
}

void ParticleBurst::Collect(std::vector<Particle>& out) const {
    for (const State& s : m_particles) {
        const float left = 1.0f - s.age / s.life;
        glm::vec4 c = s.color;
        // With a tenth of its life left, a particle has 0.1 / 0.25 = 0.4 of its alpha.
        c.a *= std::clamp(left / 0.25f, 0.0f, 1.0f);  // fade over the last quarter of life
        // Confetti flutters: its apparent width swings as it turns.
        const glm::vec2 size{
            s.size.x * (s.round ? 1.0f : 0.35f + 0.65f * std::abs(std::cos(s.rotation * 0.7f))), s.size.y};
        out.push_back({s.position, size, s.rotation, c, s.round});
    }
}

}  // namespace pw
