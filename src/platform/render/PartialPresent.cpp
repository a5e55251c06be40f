/*
 * For checks once that the window can copy parts of its back buffer and keeps the X handles; Show
 * then issues one copy per non-empty rectangle. Builds without SDL's X11 driver get null from For.
 */
#include "platform/render/PartialPresent.h"

#include <SDL2/SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <epoxy/glx.h>
#endif

#include "platform/system/SdlLibrary.h"

namespace pw {

std::unique_ptr<PartialPresent> PartialPresent::For(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL requires the version to be filled in before the query.
    SDL_VERSION(&info.version);
    if (!window || !Sdl().GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    Display* display = info.info.x11.display;
    if (!epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_copy_sub_buffer")) return nullptr;
    std::unique_ptr<PartialPresent> p(new PartialPresent());
    p->m_display = display;
    p->m_drawable = info.info.x11.window;
    return p;
#else
    (void)window;
    return nullptr;
#endif
}

void PartialPresent::Show(std::span<const PixelRect> parts) const {
#if defined(SDL_VIDEO_DRIVER_X11)
    auto* display = static_cast<Display*>(m_display);
    // Half-open corners turn into a size by subtraction: x from 10 to 30 copies 20 pixels.
    for (const PixelRect& r : parts)
        if (!r.Empty())
            glXCopySubBufferMESA(display, m_drawable, r.lo.x, r.lo.y, r.hi.x - r.lo.x, r.hi.y - r.lo.y);
#else
    (void)parts;
#endif
}

}  // namespace pw
