#pragma once
// Shows parts of a window's back buffer on the screen without a swap, where the window system can:
// X11 with GLX_MESA_copy_sub_buffer, as Mesa's drivers offer it. A frame that drew a corner of the
// window then sends just that corner to the display server instead of the whole window (about 8 MB
// at 1080x1920). The back buffer is copied from, not swapped, so it keeps the frame.
#include <memory>
#include <span>

#include "platform/render/PixelRect.h"

struct SDL_Window;

namespace pw {

class PartialPresent {
public:
    /// Null where the window system cannot show parts (the caller swaps buffers instead).
    static std::unique_ptr<PartialPresent> For(SDL_Window* window);

    /// Copies `parts` (GL window pixels, origin bottom-left) of the current context's back buffer
    /// to the screen.
    void Show(std::span<const PixelRect> parts) const;

private:
    PartialPresent() = default;
    void* m_display = nullptr;     // the X display
    unsigned long m_drawable = 0;  // the X window, the GLX drawable SDL made current
};

}  // namespace pw
