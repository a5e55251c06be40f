#include "platform/system/BrowserPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include "platform/system/DeviceInfo.h"

namespace pw::BrowserPage {
namespace {

// Process-wide as the page is: the page's calls reach C with no context to carry them.
Calls* g_calls = nullptr;  // the page's, once started; never freed (the page ends with it)
std::string g_reply;       // the last console answer, read by the page before the next call

void BrowserFrame(void*) { g_calls->frame(); }

}  // namespace

void Start(Calls calls) {
    g_calls = new Calls(std::move(calls));
    // Frames at the display's rate (requestAnimationFrame); main goes on and returns. Not the
    // "infinite loop" form: its unwind would run main's destructors under the game.
    emscripten_set_main_loop_arg(BrowserFrame, nullptr, 0, 0);
}

}  // namespace pw::BrowserPage

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* pw_console(const char* line) {
    if (!pw::BrowserPage::g_calls) return "{\"ok\":false,\"error\":\"the game has not started\"}";
    pw::BrowserPage::g_reply = pw::BrowserPage::g_calls->console(line ? line : "");
    return pw::BrowserPage::g_reply.c_str();
}

EMSCRIPTEN_KEEPALIVE void pw_frame() {
    if (pw::BrowserPage::g_calls) pw::BrowserPage::g_calls->frame();
}

EMSCRIPTEN_KEEPALIVE void pw_safe_area(int top, int bottom) {
    pw::DeviceInfo::SetSafeInsets(pw::SafeInsets{.top = top, .bottom = bottom});
}

}  // extern "C"
#endif
