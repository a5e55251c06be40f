#pragma once
// The game in a web page. The browser owns the frame loop: Start hands it the game and returns,
// and main returns with the game kept for the frames. The page reaches the game through a few
// exported functions (web/shell.html):
//   pw_console(line)      one console line (docs/console.md), answered with its JSON line;
//   pw_safe_area(t, b)    the page's safe-area insets in CSS pixels, when they change;
//   pw_frame()            one frame now: the page hides, and no display frame comes to see it
//                         (the window's hidden event pauses and mutes the game there).
// Natively there is no page: Start is not built there.
#include <memory>

namespace pw {

class GameApp;
class GameWindow;

namespace WebPage {
#ifdef __EMSCRIPTEN__
/// Takes the game and its window for the rest of the page's life and starts the browser's frames.
void Start(std::unique_ptr<GameApp> app, std::unique_ptr<GameWindow> window);
#endif
}  // namespace WebPage

}  // namespace pw
