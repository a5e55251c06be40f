#pragma once
// Keeps the GL driver libraries loaded until the test process exits. Mesa does not free everything
// when its driver is unloaded with the last window; once unloaded, the leak checker can no longer
// name the driver's frames and the suppressions for it stop matching. Call after a window opened.
#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>

#include "platform/render/Window.h"

namespace pw {

inline void PinGlDriver() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) -> int {
            const char* name = info->dlpi_name;
            if (!name || !*name) return 0;
            for (const char* part :
                 {"_dri.so", "libgallium", "libGLX_mesa", "libEGL_mesa", "libglapi", "libLLVM"})
                if (std::strstr(name, part)) dlopen(name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

/// A hidden test window through SDL's offscreen driver with the driver pinned; null where no GL
/// context opens (the caller skips).
inline std::unique_ptr<Window> OpenTestWindow(Window::Desc desc) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    desc.hidden = true;
    desc.vsync = false;
    auto window = Window::Create(desc);
    if (window) PinGlDriver();
    return window;
}

}  // namespace pw
