#pragma once
// The console's `analytics` group (docs/console.md): `analytics queue` (this run's session, the
// queue's size, cap and dropped rows), `analytics remote` (the remote values as the game reads them
// now) and `analytics background` / `analytics foreground` (the app leaving and regaining the
// foreground, as the window's focus does: rewarded-video timers pause, attribution re-checks).
// `events` itself is one of the console's own commands and answers from the same queue.
namespace pw {

class Console;
class GameConsoleHost;

void RegisterAnalyticsCommands(Console& console, GameConsoleHost& host);

}  // namespace pw
