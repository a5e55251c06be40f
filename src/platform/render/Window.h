#pragma once
// The desktop window: an SDL window with an OpenGL 3.3 core context, and the source of pointer
// events. Works under X11/Wayland, Xvfb and SDL's offscreen driver (SDL_VIDEODRIVER=offscreen, no
// display at all), which is how tests and screenshots render.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/PointerEvent.h"
#include "platform/render/PixelRegion.h"

struct SDL_Window;

namespace pw {

class PartialPresent;

class Window {
public:
    struct Desc {
        std::string title = "Packwise";
        glm::ivec2 size{540, 960};  ///< window pixels; portrait like a phone
        bool resizable = true;
        bool hidden = false;  ///< tests and screenshot runs need no visible window
        bool vsync = true;
        /// Samples of the window's own framebuffer (falls back to none when the driver refuses). The
        /// renderer smooths the 3-D pass in its own target and draws only the UI here: none needed.
        int msaaSamples = 0;
    };

    /// Opens the window and makes its GL context current. Returns null (with a log line) when SDL's
    /// video or a GL 3.3 core context is not available.
    static std::unique_ptr<Window> Create(const Desc& desc);
    static std::unique_ptr<Window> Create() { return Create(Desc{}); }
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Drains SDL's queue: appends mouse and touch input to `out` in arrival order, notes resizes
    /// and the quit request.
    void PollEvents(std::vector<PointerEvent>& out);
    /// True once the user closed the window (or the system asked the app to quit).
    bool ShouldClose() const { return m_shouldClose; }
    void RequestClose() { m_shouldClose = true; }
    /// True while the window has lost the keyboard focus, is minimised or hidden (on a phone: the app is in
    /// the background). A window starts in the foreground until told otherwise.
    bool InBackground() const { return m_focusLost || m_minimised || m_hidden; }

    /// Window size in the pixels pointer events use.
    glm::ivec2 Size() const;
    /// Size of the GL framebuffer (differs from Size() on high-density displays).
    glm::ivec2 DrawableSize() const;
    /// The refresh rate of the display the window is on, in Hz; 0 when the system does not say.
    int RefreshRate() const;
    /// Shows the frame just drawn.
    void SwapBuffers();
    /// Shows the frame just drawn, of which only `drawn` changed: nothing when none did (the screen
    /// shows it already); a window that keeps its frame sends only those parts to the screen where
    /// the system can; otherwise, or when `drawn` is all of it, buffers are swapped.
    void Present(const PixelRegion& drawn);
    /// Clears the whole window to `color` and shows it: a launch screen, cheap enough (no shader, one
    /// clear) to show as soon as the context is current. Learns KeepsFrame on the way.
    void ShowColor(const glm::vec4& color);
    /// True when, at the last ShowColor, the back buffer still held the frame after the swap (the
    /// system copies it to the screen rather than flipping buffers): a frame may then draw only
    /// what changed since the last one. False until ShowColor.
    bool KeepsFrame() const { return m_keepsFrame; }
    /// True when the swap waits for the display's refresh (vsync asked for and granted). Where it
    /// does not (vsync off, or a driver that refuses it, as Mesa's software GL under X11), a swap's
    /// time is work: the rasterizer finishing the frame and the copy to the screen.
    bool SwapWaitsForDisplay() const { return m_swapWaits; }
    /// True once after the system showed, restored or uncovered the window (what it shows may have
    /// been lost).
    bool TakeExposed();
    void SetTitle(const std::string& title);

private:
    Window() = default;
    int FingerPointer(long long fingerId, bool allocate);

    SDL_Window* m_window = nullptr;
    std::unique_ptr<PartialPresent> m_partial;  // null where the system cannot show parts
    void* m_context = nullptr;
    bool m_shouldClose = false;
    bool m_focusLost = false;
    bool m_minimised = false;
    bool m_hidden = false;
    bool m_mouseDown = false;
    bool m_keepsFrame = false;
    bool m_swapWaits = false;
    bool m_exposed = false;
    std::map<long long, int> m_fingers;  // SDL finger id -> pointer id (1+)
};

}  // namespace pw
