#pragma once
// Where the game's console gets the commands of its features. Each feature keeps its rows in its own
// file pair under src/app/ (e.g. AdsCommands.h/.cpp with `void RegisterAdsCommands(Console&,
// GameConsoleHost&)`, adding a group "ads" with its subcommands) and RegisterGameCommands calls it,
// one line per feature. The console's own commands need no registration (Console's constructor).
namespace pw {

class Console;
class GameConsoleHost;

/// Adds every game feature's commands (and their targets and state fields) to `console`, which
/// drives the game through `host`. Call once, right after making the console.
void RegisterGameCommands(Console& console, GameConsoleHost& host);

}  // namespace pw
