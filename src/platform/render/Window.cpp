#include "platform/render/Window.h"

#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <glm/vector_relational.hpp>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/core/Log.h"
#include "platform/render/Gl.h"
#include "platform/render/PartialPresent.h"
#include "platform/system/SdlLibrary.h"

namespace pw {

namespace {

void SetContextAttributes(int samples) {
    // OpenGL 3.3 core natively; on the web WebGL 2, which SDL asks for as OpenGL ES 3.0.
    Sdl().GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    Sdl().GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gl::kWebGl ? 0 : 3);
    Sdl().GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                          gl::kWebGl ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    Sdl().GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // No depth buffer: the 3-D view is drawn into the renderer's own target (the window's would be
    // 8 MB at 1080x1920 that nothing reads; only a driver refusing that target draws into the window,
    // and then without depth).
    Sdl().GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Sdl().GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    Sdl().GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

}  // namespace

std::unique_ptr<Window> Window::Create(const Desc& desc) {
    if (!Sdl().Loaded()) {
        Log().error("window: {}", Sdl().missing);
        return nullptr;
    }
    // Touches arrive as finger events; SDL's synthetic mouse copies of them would double every tap.
    Sdl().SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    Sdl().SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (Sdl().InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log().error("window: SDL video unavailable: {}", Sdl().GetError());
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (desc.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= desc.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    for (int samples : {desc.msaaSamples, 0}) {
        SetContextAttributes(samples);
        w->m_window = Sdl().CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         desc.size.x, desc.size.y, flags);
        if (w->m_window) w->m_context = Sdl().GL_CreateContext(w->m_window);
        if (w->m_context || samples == 0) break;
        if (w->m_window) Sdl().DestroyWindow(w->m_window);
        w->m_window = nullptr;
    }
    if (!w->m_window || !w->m_context) {
        Log().error("window: cannot create a GL 3.3 core window: {}", Sdl().GetError());
        return nullptr;  // the destructor releases what was made
    }
    Sdl().GL_MakeCurrent(w->m_window, w->m_context);
    w->m_swapWaits = desc.vsync && Sdl().GL_SetSwapInterval(1) == 0 && Sdl().GL_GetSwapInterval() != 0;
    if (!w->m_swapWaits) Sdl().GL_SetSwapInterval(0);
    w->m_partial = PartialPresent::For(w->m_window);
    Log().debug("window: {}x{}, {} ({})", desc.size.x, desc.size.y,
                reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return w;
}

Window::~Window() {
    if (m_context) Sdl().GL_DeleteContext(m_context);
    if (m_window) Sdl().DestroyWindow(m_window);
    Sdl().QuitSubSystem(SDL_INIT_VIDEO);
}

// A known finger keeps its pointer id from press to lift. Only a press passes allocate as true;
// for other events of an unknown finger the result is -1.
int Window::FingerPointer(long long fingerId, bool allocate) {
    if (auto it = m_fingers.find(fingerId); it != m_fingers.end()) return it->second;
    if (!allocate) return -1;
    // The lowest free id, so a new finger after the first lifted reuses 1 like a phone does.
    int id = 1;
    // With ids 1 and 3 in use, 1 is taken and 2 is free, so the new finger gets 2.
    while (std::any_of(m_fingers.begin(), m_fingers.end(), [id](const auto& f) { return f.second == id; }))
        ++id;
    m_fingers[fingerId] = id;
    return id;
}

void Window::PollEvents(std::vector<PointerEvent>& out) {
    const glm::vec2 size = Size();
    SDL_Event e;
    while (Sdl().PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                m_shouldClose = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                if ((e.type == SDL_MOUSEBUTTONDOWN) == m_mouseDown) break;  // unmatched press/release
                m_mouseDown = e.type == SDL_MOUSEBUTTONDOWN;
                out.push_back({m_mouseDown ? PointerEvent::Down : PointerEvent::Up,
                               0,
                               {float(e.button.x), float(e.button.y)}});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown) break;
                out.push_back({PointerEvent::Drag, 0, {float(e.motion.x), float(e.motion.y)}});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const bool down = e.type == SDL_FINGERDOWN;
                const int id = FingerPointer(e.tfinger.fingerId, down);
                if (id < 0) break;  // motion or lift of a finger that went down before we started
                const glm::vec2 pos{e.tfinger.x * size.x, e.tfinger.y * size.y};
                const auto type = down ? PointerEvent::Down
                                       : (e.type == SDL_FINGERUP ? PointerEvent::Up : PointerEvent::Drag);
                out.push_back({type, id, pos});
                if (e.type == SDL_FINGERUP) m_fingers.erase(e.tfinger.fingerId);
                break;
            }
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        m_shouldClose = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        m_focusLost = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        m_focusLost = false;
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        m_minimised = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        m_minimised = false;
                        m_exposed = true;
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        m_exposed = true;
                        break;
                    // A page that is hidden (another tab, the phone locked) is a window in the background.
                    case SDL_WINDOWEVENT_HIDDEN:
                        m_hidden = true;
                        break;
                    case SDL_WINDOWEVENT_SHOWN:
                        m_hidden = false;
                        m_exposed = true;
                        break;
                    default:
                        break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                m_minimised = true;
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                m_minimised = false;
                break;
            default:
                break;
        }
    }
}

glm::ivec2 Window::Size() const {
    int w = 0, h = 0;
    Sdl().GetWindowSize(m_window, &w, &h);
    return {w, h};
}

glm::ivec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    Sdl().GL_GetDrawableSize(m_window, &w, &h);
    return {w, h};
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode{};
    if (Sdl().GetWindowDisplayMode(m_window, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void Window::SwapBuffers() {
    Sdl().GL_SwapWindow(m_window);
    // A swap presents and flushes a real window, but an offscreen (pbuffer) surface ignores it: without
    // a flush the driver would queue every frame's commands, never drawing nor freeing them.
    glFlush();
}

void Window::Present(const PixelRegion& drawn) {
    if (drawn.Empty()) return;  // the screen shows this frame already
    if (m_partial && m_keepsFrame && !drawn.Covers(DrawableSize())) {
        m_partial->Show(drawn.Rects());
        glFlush();
        return;
    }
    SwapBuffers();
}

void Window::ShowColor(const glm::vec4& color) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);  // the whole window, whatever a renderer left set
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
    SwapBuffers();
    // A swap that copies (a software driver, an off-screen surface) leaves the frame in the back
    // buffer; one that flips leaves another buffer there, not yet drawn. What it holds now tells.
    uint8_t px[4] = {};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    const glm::ivec3 want(glm::round(glm::clamp(glm::vec3(color), 0.0f, 1.0f) * 255.0f));
    // A browser clears the canvas once it has shown it, after this task: the read-back cannot tell.
    m_keepsFrame =
        !gl::kWebGl && glGetError() == GL_NO_ERROR &&
        glm::all(glm::lessThanEqual(glm::abs(glm::ivec3(px[0], px[1], px[2]) - want), glm::ivec3(1)));
}

bool Window::TakeExposed() { return std::exchange(m_exposed, false); }

void Window::SetTitle(const std::string& title) { Sdl().SetWindowTitle(m_window, title.c_str()); }

}  // namespace pw
