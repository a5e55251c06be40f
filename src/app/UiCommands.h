#pragma once
// The console's `ui [SCREEN]` command: every visible widget of the open screens (UiQuery).
namespace pw {

class Console;
class GameConsoleHost;

void RegisterUiCommands(Console& console, GameConsoleHost& host);

}  // namespace pw
