#pragma once
// The console's `ads` group (docs/console.md): `ads state` (order lists, tasks in flight, the ruler,
// pacing, country, remote configuration), `ads show FORMAT [PLACEMENT]` (a request through the facade,
// answered later in `ads state`'s results), `ads pacing LEVEL` and `ads log on|off` (the ad layer's
// "[ads]" diagnostics on standard error). Other files add their own rows to
// the same group with `console.Group("ads").Add(...)` (the network simulator's `sim`, `close`, ...).
namespace pw {

class Console;
class GameConsoleHost;

void RegisterAdsCommands(Console& console, GameConsoleHost& host);

}  // namespace pw
