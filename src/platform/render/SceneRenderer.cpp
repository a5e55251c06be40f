#include "platform/render/SceneRenderer.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"

namespace pw {

namespace {

// Longest simulation step: a long stall (a load, a breakpoint) must not fling the confetti away.
constexpr float kMaxStep = 0.1f;

// What a system of each look throws when it starts a cycle, before its pose and scale.
ParticleBurst::Desc LookOf(ParticleLook look) {
    if (look == ParticleLook::Sparkle)
        // A handful of warm glints popping out of the landing spot and gone within half a second.
        return {.count = 22,
                .spreadDegrees = 70,
                .speedMin = 1.2f,
                .speedMax = 2.6f,
                .lifetime = 0.45f,
                .lifetimeJitter = 0.12f,
                .gravity = {0, -1.5f, 0},
                .drag = 4,
                .size = {0.05f, 0.05f},
                .spin = 4,
                .colors = {{1.0f, 0.95f, 0.6f, 1}, {1.0f, 0.82f, 0.3f, 1}, {1, 1, 1, 1}},
                .round = true};
    // A wide pop, then strong air drag: the strips flutter down slowly, as paper does. Saturated
    // party colours: they must read over pale theme backdrops as well as dark ones.
    return {.count = 150,
            .spreadDegrees = 80,
            .speedMin = 3,
            .speedMax = 8,
            .gravity = {0, -5, 0},
            .drag = 2.5f,
            .size = {0.12f, 0.07f},
            .colors = {{0.96f, 0.26f, 0.32f, 1},
                       {1.0f, 0.76f, 0.12f, 1},
                       {0.2f, 0.76f, 0.42f, 1},
                       {0.22f, 0.52f, 1.0f, 1},
                       {0.7f, 0.32f, 0.95f, 1},
                       {1.0f, 0.46f, 0.74f, 1}}};
}

// The burst a system throws when it starts a cycle.
ParticleBurst::Desc BurstFor(const ParticleSystem& system, unsigned seed) {
    const Transform& t = system.transform();
    ParticleBurst::Desc d = LookOf(system.look);
    d.origin = t.position();
    d.direction = t.up();
    // Every particle is gone before the cycle ends, so a stop never cuts the burst short.
    const float cycle = std::max(system.duration, 0.1f);
    d.lifetime = std::min(d.lifetime, cycle * 0.7f);
    d.lifetimeJitter = std::min(d.lifetimeJitter, cycle * 0.25f);
    const Vector3 s = glm::abs(t.lossyScale());
    const float scale = (s.x + s.y + s.z) / 3;
    d.speedMin *= scale;
    d.speedMax *= scale;
    d.size *= scale;
    d.gravity *= scale;
    const Color c = system.startColor();
    if (c.r < 0.999f || c.g < 0.999f || c.b < 0.999f) {
        const glm::vec4 base = c.vec();
        const glm::vec4 light = glm::vec4(glm::mix(glm::vec3(base), glm::vec3(1), 0.45f), base.a);
        const glm::vec4 dark = glm::vec4(glm::vec3(base) * 0.7f, base.a);
        d.colors = {base, light, dark};
    } else if (c.a < 0.999f) {
        for (glm::vec4& col : d.colors) col.a = c.a;
    }
    d.seed = seed;
    return d;
}

}  // namespace

void SceneRenderer::Render(glm::ivec2 drawableSize) {
    m_drawn = 0;
    m_particleCount = 0;
    const float now = Time::time();
    m_elapsed = m_lastGameTime < 0 ? 0 : std::max(now - m_lastGameTime, 0.0f);
    m_dt = std::min(m_elapsed, kMaxStep);
    m_lastGameTime = now;

    SceneView view;
    view.light = m_settings.light;
    view.fog = m_settings.fog;
    const Color fog = RenderSettings::fogColor();
    view.fog.color = {fog.r, fog.g, fog.b};
    const Camera* camera = Camera::main();
    if (!camera) {
        // Normal while the boot scene stands, so it is no warning.
        if (!m_warnedNoCamera) Log().debug("render: no camera in the scenes, nothing is drawn");
        m_warnedNoCamera = true;
        view.clearColor = m_settings.emptyColor;
        m_renderer.BeginFrame(drawableSize, view);
        m_effects.clear();
        return;
    }
    m_warnedNoCamera = false;
    view.view = camera->viewMatrix();
    view.projection = camera->projectionMatrix();
    view.clearColor = camera->backgroundColor().vec();
    if (m_settings.lightFromView)
        view.light.direction = camera->transform().rotation() * view.light.direction;
    m_renderer.BeginFrame(drawableSize, view);

    for (Effect& e : m_effects) e.seen = false;
    Engine::Get().scenes().ForEachScene([this](Scene& scene) {
        for (const auto& root : scene.roots()) DrawTree(*root);
    });
    FinishEffects();
}

void SceneRenderer::DrawTree(const GameObject& go) {
    if (!go.activeSelf()) return;  // hides the whole subtree
    if (const MeshRenderer* r = go.GetComponent<MeshRenderer>(); r && r->enabled())
        if (const MeshFilter* f = go.GetComponent<MeshFilter>()) {
            m_renderer.DrawMesh(f->sharedMesh(), go.transform().localToWorldMatrix(), r->drawColor().vec());
            ++m_drawn;
        }
    if (const LineRenderer* l = go.GetComponent<LineRenderer>(); l && l->enabled()) DrawLines(*l);
    if (const ParticleSystem* p = go.GetComponent<ParticleSystem>(); p && p->enabled()) DrawEffect(*p);
    const Transform& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i) DrawTree(t.GetChild(i)->gameObject());
}

void SceneRenderer::DrawLines(const LineRenderer& lines) {
    if (lines.segmentCount() == 0) return;
    m_linePoints.clear();
    const size_t n = size_t(lines.segmentCount()) * 2;
    if (lines.useWorldSpace) {
        m_linePoints.assign(lines.points.begin(), lines.points.begin() + std::ptrdiff_t(n));
    } else {
        const Matrix4 m = lines.transform().localToWorldMatrix();
        for (size_t i = 0; i < n; ++i) m_linePoints.push_back(Vector3(m * glm::vec4(lines.points[i], 1)));
    }
    m_renderer.DrawLines(m_linePoints, lines.color.vec(), lines.width);
}

void SceneRenderer::DrawEffect(const ParticleSystem& system) {
    auto it = std::find_if(m_effects.begin(), m_effects.end(),
                           [&](const Effect& e) { return e.system.get() == &system; });
    const bool fresh = it == m_effects.end();
    if (fresh) {
        // Newly seen (or seen again after being hidden): a playing system throws at once.
        Effect added;
        added.system = &system;
        it = m_effects.insert(m_effects.end(), std::move(added));
    }
    Effect& e = *it;
    e.seen = true;
    if (!system.isPlaying()) {
        e.burst.Clear();
    } else {
        e.burst.Update(m_dt);
        // A loop wrapped when its clock went back, or when a whole cycle passed since the last
        // render (frames without one in between).
        const bool wrapped =
            system.loop && (system.time() < e.cycleTime || m_elapsed >= std::max(system.duration, 1e-3f));
        const bool restarted = fresh || system.playCount() != e.playCount || wrapped;
        if (restarted) {
            ++e.bursts;
            e.burst.Emit(BurstFor(system, system.handleIndex() * 7919u + e.bursts * 104729u));
        }
    }
    e.playCount = system.playCount();
    e.cycleTime = system.time();
}

void SceneRenderer::FinishEffects() {
    std::erase_if(m_effects, [](const Effect& e) { return !e.seen; });
    m_particles.clear();
    for (const Effect& e : m_effects) e.burst.Collect(m_particles);
    m_particleCount = int(m_particles.size());
    if (!m_particles.empty()) m_renderer.DrawParticles(m_particles);
}

}  // namespace pw
