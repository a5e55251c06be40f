#pragma once
// The console's hand on the simulated ad networks, in the "ads" group: `ads sim NETWORK FORMAT
// key=value...` changes how a network serves a format, `ads close`, `ads finish` and `ads click` are
// the viewer's taps on the ad on screen. The state object gains `ad` (the full-screen ad on screen,
// or null) and `banner` (the network of the visible banner, or null). docs/ads.md.
namespace pw {

class Console;
class GameConsoleHost;

void RegisterAdSimCommands(Console& console, GameConsoleHost& host);

}  // namespace pw
