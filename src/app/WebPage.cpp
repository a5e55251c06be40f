/*
 * Connects the game to the browser: its frames run the play loop, and lines from the page go to a
 * console acting on the same window.
 */
#include "app/WebPage.h"

#ifdef __EMSCRIPTEN__
#include "app/Console.h"
#include "app/GameApp.h"
#include "app/GameCommands.h"
#include "app/GameConsoleHost.h"
#include "app/GameWindow.h"
#include "app/PlayLoop.h"
#include "platform/system/BrowserPage.h"

namespace pw {
namespace {

// Everything the page's frames and console calls use.
struct Page {
    // Declaration order matters: the loop is built from the window, and the console from the host.
    std::unique_ptr<GameApp> app;
    std::unique_ptr<GameWindow> window;
    PlayLoop loop;
    GameConsoleHost host;
    Console console;

    // The host's callbacks capture `this`, so a Page must stay at one address. Their frames go
    // straight to the window, not through the loop.
    Page(std::unique_ptr<GameApp> a, std::unique_ptr<GameWindow> w)
        : app(std::move(a)),
          window(std::move(w)),
          loop(*window),
          host([this] { window->Frame(); }, [this](const std::string& f) { return window->Screenshot(f); }),
          console(host) {
        RegisterGameCommands(console, host);
    }
};

}  // namespace

void WebPage::Start(std::unique_ptr<GameApp> app, std::unique_ptr<GameWindow> window) {
    auto* page = new Page(std::move(app), std::move(window));  // lives as long as the page
    BrowserPage::Start({.frame = [page] { page->loop.Frame(); },
                        .console = [page](const std::string& line) { return page->console.Execute(line); }});
}

}  // namespace pw
#endif
