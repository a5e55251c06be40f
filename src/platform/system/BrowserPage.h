#pragma once
// The page a web build runs in. The browser owns the frame loop there: Start hands it the frame
// function and returns (main then returns, the game kept for the frames). The page reaches the game
// through functions exported to its script (web/shell.html):
//   pw_console(line)      one console line (docs/console.md), answered with its JSON line;
//   pw_frame()            one frame now: the page hides, and no display frame comes to see it
//                         (the window's hidden event pauses and mutes the game there);
//   pw_safe_area(t, b)    the page's safe-area insets in CSS pixels, when they change.
// Natively there is no page and nothing here is built.
#include <functional>
#include <string>

namespace pw::BrowserPage {

#ifdef __EMSCRIPTEN__
struct Calls {
    std::function<void()> frame;                                  ///< one frame of the game
    std::function<std::string(const std::string& line)> console;  ///< a console line's answer
};

/// Keeps `calls` for the page's life and starts the browser's frames (display rate) on them.
void Start(Calls calls);
#endif

}  // namespace pw::BrowserPage
