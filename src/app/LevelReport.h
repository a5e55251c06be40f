#pragma once
// `packwise --level-report FILE.html [--levels LIST]`: what a designer opens before shipping a list.
// One self-contained HTML page (no script, no network, images inline as data: URIs): the
// difficulty curve as an SVG plot with a point per level, a table of every level's figures
// (app/Difficulty.h), and a thumbnail of each level's start with the fridge opened, rendered in the
// game's own window (hidden; SDL_VIDEODRIVER=offscreen needs no display).
#include <iosfwd>
#include <string>
#include <vector>

#include "app/Difficulty.h"

namespace pw {

class GameApp;
class GameWindow;

class LevelReport {
public:
    /// One level of the page.
    struct Row {
        int number = 0;
        int boxes = 0, baskets = 0, goods = 0;
        DifficultyFigures figures;
        std::string thumbnailPng;  ///< PNG bytes; empty: none
    };

    /// The page for `rows` of the list called `title`.
    static std::string Html(const std::string& title, const std::vector<Row>& rows);
    /// Standard base64 (RFC 4648) of `bytes`.
    static std::string Base64(const std::string& bytes);

    /// Measures every level of the game's list, renders its thumbnails in `window` by the console's
    /// own commands, and writes the page to `file` (whole, then renamed over it). Progress and faults
    /// go to `err` (the progress only when `progress`: a terminal). Returns the exit code: 0 written,
    /// 1 a level could not be shown, 2 not written.
    static int Run(GameApp& app, GameWindow& window, const std::string& file, std::ostream& out,
                   std::ostream& err, bool progress);
};

}  // namespace pw
