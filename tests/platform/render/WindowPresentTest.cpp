// Under an X server (the `window_present` test runs this under Xvfb): a window that keeps its frame
// sends only the parts drawn to the screen, and the screen then shows what the back buffer holds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include <glm/vec3.hpp>

#include "platform/render/Window.h"

#if defined(PACKWISE_HAVE_X11)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <epoxy/gl.h>
#endif

namespace pw {
namespace {

#if defined(PACKWISE_HAVE_X11)
constexpr int kSize = 160;  // the X screen's size too: the window sits at its origin

// What the X server shows at window pixel (x, y) from the top-left.
glm::ivec3 Shown(Display* d, int x, int y) {
    XImage* img = XGetImage(d, DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!img) return glm::ivec3(-1);
    const unsigned long p = XGetPixel(img, 0, 0);
    XDestroyImage(img);
    return {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
}

void Fill(const PixelRect& r, glm::vec3 c) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(r.lo.x, r.lo.y, r.hi.x - r.lo.x, r.hi.y - r.lo.y);
    glClearColor(c.r, c.g, c.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

TEST(WindowPresentTest, OnlyThePartsDrawnReachTheScreen) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!std::getenv("DISPLAY") || (driver && std::strcmp(driver, "x11") != 0))
        GTEST_SKIP() << "needs an X server (see the window_present test)";
    Display* display = XOpenDisplay(nullptr);
    if (!display) GTEST_SKIP() << "no X server answers";
    auto window = Window::Create({.size = {kSize, kSize}, .resizable = false, .vsync = false});
    ASSERT_NE(window, nullptr);
    window->ShowColor({1, 0, 0, 1});
    if (!window->KeepsFrame())
        GTEST_SKIP() << "this X server's GL flips buffers: every frame is swapped whole";
    XSync(display, False);
    EXPECT_EQ(Shown(display, 10, 10), glm::ivec3(255, 0, 0));

    // The bottom-left quarter drawn blue and shown alone: the rest still shows red.
    const PixelRect quarter{{0, 0}, {kSize / 2, kSize / 2}};
    Fill(quarter, {0, 0, 1});
    PixelRegion drawn;
    drawn.Add(quarter);
    window->Present(drawn);
    XSync(display, False);
    EXPECT_EQ(Shown(display, 10, kSize - 10), glm::ivec3(0, 0, 255)) << "the part drawn (bottom-left)";
    EXPECT_EQ(Shown(display, kSize - 10, 10), glm::ivec3(255, 0, 0)) << "the part not drawn";

    // Green drawn into the top-right but reported as nothing drawn: the screen does not change.
    Fill({{kSize / 2, kSize / 2}, {kSize, kSize}}, {0, 1, 0});
    window->Present(PixelRegion{});
    XSync(display, False);
    EXPECT_EQ(Shown(display, kSize - 10, 10), glm::ivec3(255, 0, 0)) << "nothing was to be shown";

    // The whole window swapped: the back buffer's picture, kept across the partial frames, shows.
    window->Present(PixelRegion::Whole(window->DrawableSize()));
    XSync(display, False);
    EXPECT_EQ(Shown(display, kSize - 10, 10), glm::ivec3(0, 255, 0));
    EXPECT_EQ(Shown(display, 10, kSize - 10), glm::ivec3(0, 0, 255));
    EXPECT_EQ(Shown(display, 10, 10), glm::ivec3(255, 0, 0));
    window.reset();
    XCloseDisplay(display);
}
#endif

}  // namespace
}  // namespace pw
