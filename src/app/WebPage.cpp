#include "app/WebPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <string>

#include "app/Console.h"
#include "app/GameApp.h"
#include "app/GameCommands.h"
#include "app/GameConsoleHost.h"
#include "app/GameWindow.h"
#include "app/PlayLoop.h"
#include "platform/system/DeviceInfo.h"

namespace pw {
namespace {

// Everything the page's frames and calls use; made once, kept until the page goes.
struct Page {
    std::unique_ptr<GameApp> app;
    std::unique_ptr<GameWindow> window;
    PlayLoop loop;
    GameConsoleHost host;
    Console console;
    std::string reply;

    Page(std::unique_ptr<GameApp> a, std::unique_ptr<GameWindow> w)
        : app(std::move(a)),
          window(std::move(w)),
          loop(*window),
          host([this] { window->Frame(); },
               [this](const std::string& f, std::string& e) { return window->Screenshot(f, e); }),
          console(host) {
        RegisterGameCommands(console, host);
    }
};

Page* g_page = nullptr;

void BrowserFrame(void* page) { static_cast<Page*>(page)->loop.Frame(); }

}  // namespace

void WebPage::Start(std::unique_ptr<GameApp> app, std::unique_ptr<GameWindow> window) {
    g_page = new Page(std::move(app), std::move(window));  // lives as long as the page
    // Frames at the display's rate (requestAnimationFrame); main goes on and returns. Not the
    // "infinite loop" form: its unwind would run main's destructors under the game.
    emscripten_set_main_loop_arg(BrowserFrame, g_page, 0, 0);
}

}  // namespace pw

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* pw_console(const char* line) {
    if (!pw::g_page) return "{\"ok\":false,\"error\":\"the game has not started\"}";
    pw::g_page->reply = pw::g_page->console.Execute(line ? line : "");
    return pw::g_page->reply.c_str();
}

EMSCRIPTEN_KEEPALIVE void pw_frame() {
    if (pw::g_page) pw::g_page->loop.Frame();
}

EMSCRIPTEN_KEEPALIVE void pw_safe_area(int top, int bottom) {
    pw::DeviceInfo::SetSafeInsets(pw::SafeInsets{.top = top, .bottom = bottom});
}

}  // extern "C"
#endif
