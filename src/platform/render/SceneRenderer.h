#pragma once
// Draws the scenes: every enabled MeshRenderer on an active object that also has a MeshFilter, at
// the object's world matrix, seen through the main camera (Camera::main()). The clear colour is the
// camera's background, the fog colour RenderSettings::fogColor(); fog distances and the light are
// settings here.
//
// Render() opens the renderer's frame and records the 3-D draws; the caller then adds the UI
// (Renderer::BeginUI ...) and calls Renderer::EndFrame().
#include <glm/vec2.hpp>

#include "platform/render/Renderer.h"

namespace pw {

class GameObject;

class SceneRenderer {
public:
    struct Settings {
        Fog fog{.mode = Fog::Mode::Linear, .start = 20, .end = 80};  ///< its colour is replaced each frame
        Lighting light;
    };

    explicit SceneRenderer(Renderer& renderer) : m_renderer(renderer) {}

    /// Begins the frame for a framebuffer of `drawableSize` pixels and draws the scenes. Without a
    /// camera the frame is cleared to black (logged once).
    void Render(glm::ivec2 drawableSize);

    Settings& settings() { return m_settings; }
    /// Meshes drawn by the last Render().
    int lastDrawCount() const { return m_drawn; }

private:
    void DrawTree(const GameObject& go);

    Renderer& m_renderer;
    Settings m_settings;
    int m_drawn = 0;
    bool m_warnedNoCamera = false;
};

}  // namespace pw
