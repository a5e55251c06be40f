#pragma once
// A fingerprint of the running game, for repeatable runs and replays: two runs with the same seed
// and the same input must end with the same hash, bit for bit.
#include <cstdint>
#include <string>

namespace pw {

class Console;
class ConsoleHost;

/// 64-bit FNV-1a over the frame count, every preference entry (the profile), the console's state
/// object (level, baskets, placed goods, HUD) and the exact pose of every rigid body in the loaded
/// scenes (the piles of goods in the baskets).
uint64_t StateHash(ConsoleHost& host);
/// The hash as 16 hexadecimal digits.
std::string StateHashText(ConsoleHost& host);
/// Adds the `hash` command: {"ok":true,"hash":"<16 hex digits>"}.
void RegisterStateHashCommand(Console& console);

}  // namespace pw
