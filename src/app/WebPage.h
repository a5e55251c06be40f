#pragma once
// The game in a web page (platform/system/BrowserPage.h): made once, kept for the page's life, its
// frames run by the browser and its console reached by the page's script.
#include <memory>

namespace pw {

class GameApp;
class GameWindow;

namespace WebPage {
#ifdef __EMSCRIPTEN__
/// Takes the game and its window and starts the browser's frames; returns at once.
void Start(std::unique_ptr<GameApp> app, std::unique_ptr<GameWindow> window);
#endif
}  // namespace WebPage

}  // namespace pw
