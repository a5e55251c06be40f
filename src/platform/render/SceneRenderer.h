#pragma once
// Draws the scenes through the main camera (Camera::main()), walking every active object:
//   - an enabled MeshRenderer with a MeshFilter on the same object: the mesh at the object's world
//     matrix;
//   - an enabled LineRenderer: its segments;
//   - an enabled, playing ParticleSystem: a burst of confetti (ParticleBurst) thrown up along the
//     object's up axis from its world position each time the system starts a cycle (Play, or a
//     looping system wrapping round). The burst lives as long as the system plays: its particles
//     are sized to die within the system's duration, and stopping the system, disabling it or
//     deactivating its object clears them. A white start colour throws many colours; any other
//     throws shades of it. The object's scale scales the burst. The simulation runs on game time,
//     so a paused game freezes the confetti.
// The clear colour is the camera's background, the fog colour RenderSettings::fogColor() (set by
// the theme); fog distances and the light are settings here.
//
// Render() opens the renderer's frame and records the 3-D draws; the caller then adds the UI
// (Renderer::BeginUI ...) and calls Renderer::EndFrame().
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

#include "platform/core/Object.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/Renderer.h"

namespace pw {

class GameObject;
class LineRenderer;
class ParticleSystem;

class SceneRenderer {
public:
    struct Settings {
        /// Its colour is replaced each frame. The play area lies within ~10 units of the camera and
        /// stays clear; the theme's backdrop (~35 units away) and the far ground fade into the colour.
        Fog fog{.mode = Fog::Mode::Linear, .start = 14, .end = 60};
        /// With `lightFromView`, light.direction is in the camera's space (x right, y up, z forward):
        /// the default then is a key light from above the viewer's left shoulder, fairly low, which
        /// keeps the faces turned to the player lit wherever the level sets the camera (tops
        /// brightest, then fronts, then left, right sides darkest). Otherwise world space.
        /// Ambient plus light stays just under 1 on faces turned up, so white goods keep their shape.
        Lighting light{.direction = {0.35f, -0.45f, 0.82f},
                       .intensity = 0.6f,
                       .skyAmbient = {0.5f, 0.52f, 0.57f},
                       .groundAmbient = {0.42f, 0.41f, 0.43f}};
        bool lightFromView = true;
        /// The colour of a frame without a camera (a boot scene's): the game sets its launch screen's,
        /// so nothing flashes between that and the first scene with a camera.
        glm::vec4 emptyColor{0, 0, 0, 1};
    };

    explicit SceneRenderer(Renderer& renderer) : m_renderer(renderer) {}

    /// Begins the frame for a framebuffer of `drawableSize` pixels and draws the scenes. Without a
    /// camera the frame is cleared to settings().emptyColor (logged once).
    void Render(glm::ivec2 drawableSize);

    Settings& settings() { return m_settings; }
    /// Meshes drawn by the last Render().
    int lastDrawCount() const { return m_drawn; }
    /// Particles alive in the bursts of playing systems, as of the last Render().
    int lastParticleCount() const { return m_particleCount; }

private:
    // The burst shown for one particle system, kept while the system is drawn.
    struct Effect {
        Ref<const ParticleSystem> system;
        unsigned playCount = 0;  // the system's playCount at the last burst
        float cycleTime = 0;     // the system's time() at the last Render, to see a loop wrap
        unsigned bursts = 0;     // bursts thrown so far (varies the seed)
        ParticleBurst burst;
        bool seen = false;  // drawn in this Render
    };

    void DrawTree(const GameObject& go);
    void DrawLines(const LineRenderer& lines);
    void DrawEffect(const ParticleSystem& system);
    void FinishEffects();

    Renderer& m_renderer;
    Settings m_settings;
    int m_drawn = 0;
    int m_particleCount = 0;
    bool m_warnedNoCamera = false;
    float m_lastGameTime = -1;  // game time of the last Render; below 0 before the first
    float m_elapsed = 0;        // game seconds since the last Render
    float m_dt = 0;             // the same, limited: the step of the confetti simulation
    std::vector<Effect> m_effects;
    std::vector<glm::vec3> m_linePoints;  // reused scratch buffers
    std::vector<Particle> m_particles;
};

}  // namespace pw
