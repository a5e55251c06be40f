/*
 * Puts two commands into the console: one answers with the visible widgets as JSON, the other
 * makes the running game show a screen on request. The handlers capture nothing and look up the
 * game's singletons or the loaded scenes when the command runs, so registering them needs no game
 * yet. The host parameter is not used.
 */
#include "app/UiCommands.h"

#include <string>

#include "app/Console.h"
#include "app/GameConsoleHost.h"
#include "app/UiQuery.h"
#include "gameplay/GamePlay.h"
#include "screens/UIManager.h"

namespace pw {

void RegisterUiCommands(Console& console, GameConsoleHost&) {
    console.Add({"ui", 0, 1, "ui [SCREEN]", [](const CommandArgs& a) {
                     // Without an argument the empty name selects every screen; a name that
                     // matches none gives an empty list, not a failure.
                     return CommandResult::Ok({{"widgets", UiQuery::Widgets(a.size() ? a[0] : "")}});
                 }});
    // Screens the game opens only at their moment, opened the way the game would.
    console.Add({"open", 1, 1, "open fail|revive|revive2|coinreward|skinreward", [](const CommandArgs& a) {
                     GamePlay* gp = GamePlay::Instance;
                     UIManager* ui = UIManager::Instance;
                     // Checked before the name, so without a game even an unknown screen gets this
                     // answer.
                     if (!gp || !ui) return CommandResult::Fail("no game is running");
                     const std::string& what = a[0];
                     if (what == "fail") {
                         if (!gp->IsGameState())
                             return CommandResult::Fail("a level must be in play to fail it");
                         gp->GameFail();
                     } else if (what == "revive") {
                         ui->ShowReviveScreen();
                     } else if (what == "revive2") {
                         ui->ShowReviveScreen2();
                     } else if (what == "coinreward" || what == "skinreward") {
                         // Both calls return false when the scene was not opened; the revive
                         // branches have no such result and end in Ok.
                         if (!(what == "coinreward" ? gp->ShowCoinReward() : gp->ShowSkinReward()))
                             return CommandResult::Fail("a reward scene is already open");
                     } else {
                         return CommandResult::Fail("unknown screen '" + what +
                                                    "' (fail, revive, revive2, coinreward, skinreward)");
                     }
                     return CommandResult::Ok();
                 }});
}

}  // namespace pw
