#pragma once
// The game's window: SDL window and GL renderer, pointer input from mouse and touch, sound output,
// and the render slot of every frame (the scenes through the main camera, then the UI canvases).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/PointerEvent.h"
#include "platform/core/Result.h"
#include "platform/render/RenderScale.h"
#include "platform/render/Renderer.h"

namespace pw {

class Engine;
class Window;
class SceneRenderer;
class UIRenderer;

class GameWindow {
public:
    /// How the window opens: `GameWindow::Create({.size = {270, 480}, .hidden = true})`.
    struct Desc {
        glm::ivec2 size{540, 960};  ///< pixels
        bool hidden = false;        ///< for scripted screenshots and tools
        bool vsync = true;          ///< false: frames not held to the display's refresh (figures)
        /// Where the linked shader programs are kept between runs (ProgramCache); empty: nowhere.
        std::filesystem::path programCache{};
    };

    /// Opens the window and installs the render slot; the message says why when no window or GL
    /// context can be made.
    static Result<std::unique_ptr<GameWindow>> Open(Engine& engine, const Desc& desc);
    /// Open in two halves, so that the game can be made on another thread meanwhile: the window, its
    /// GL context and the renderers first (no engine needed), then Attach. As soon as the context is
    /// current, before any shader is built, the window shows the launch screen (UIStyle::Launch, the
    /// loading cover's colour); the frames before the loading cover show it with the game's name
    /// where the cover draws it.
    static Result<std::unique_ptr<GameWindow>> Create(const Desc& desc);
    /// Gives the window its engine: screen size, audio, the desktop's services, the render slot.
    /// Once only, before the first Frame.
    void Attach(Engine& engine);
    ~GameWindow();

    /// One frame: input in, engine step of `dt` real seconds, render, present.
    void Frame(float dt = 1.0f / 60.0f);
    /// Writes the current frame as PNG: the game as it stands, drawn again without a step (time,
    /// input and the game stay where they are).
    Status Screenshot(const std::string& file);
    bool ShouldClose() const;
    /// Size of the GL framebuffer in pixels.
    glm::ivec2 DrawableSize() const;

    /// The 3-D view's render scale: 0 lets the dynamic resolution controller pick it from each
    /// frame's render time (the default); 0.5..1 pins it.
    void SetRenderScale(float scale);
    /// The refresh rate the controller budgets a frame for (the display's when the window opens,
    /// 60 Hz when it does not say); a pinned scale stays pinned.
    void SetRefreshRate(double hz);
    double RefreshRate() const { return m_refreshHz; }
    /// The scale the last frame's 3-D view was drawn at.
    float RenderScale() const { return m_drawnScale; }
    /// Multisamples the 3-D view at 4x instead of the edge filter (the old look, for comparisons).
    void SetMultisampling(bool on);
    /// Off draws the 3-D view every frame even when it did not change (for comparisons).
    void SetSceneReuse(bool on);
    /// What the last frame drew (the share of the window, whether its 3-D view was drawn again).
    const Renderer::Stats& FrameStats() const;
    /// The controller (its scale and average render time).
    const pw::RenderScale& scaleController() const { return m_scale; }
    /// Milliseconds Open spent making the window and its GL context (the rest is ours: renderers,
    /// audio).
    double contextMs() const { return m_contextMs; }
    /// The file in the data folder that keeps the linked shader programs.
    static constexpr const char* kProgramCacheFile = "programs.glcache";
    /// Milliseconds from the start of Create until the launch screen was shown.
    double launchMs() const { return m_launchMs; }

private:
    GameWindow() = default;
    void Draw();             // the scenes through the main camera, then the UI canvases
    void DrawLaunchTitle();  // the game's name where the loading cover draws it, in the open UI pass
    void TimedDraw();        // Draw, timed (with the wait for the frame before) for the controller

    Engine* m_engine = nullptr;
    std::unique_ptr<Window> m_window;
    std::unique_ptr<Renderer> m_renderer;
    std::unique_ptr<SceneRenderer> m_scene;
    std::unique_ptr<UIRenderer> m_ui;
    pw::RenderScale m_scale;
    double m_refreshHz = 60;
    float m_drawnScale = 1;
    Font::CachedLayout m_launchTitle;  // the boot frames' name, laid out once
    double m_drawMs = -1;  // this frame's timed draw, fed to the controller after the present; < 0: none
    double m_contextMs = 0;
    double m_launchMs = 0;
    std::vector<PointerEvent> m_events;  // this frame's window events; kept to reuse its storage
};

}  // namespace pw
