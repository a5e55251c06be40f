#pragma once
// Console rows of the device services and the tutorial: `device [rate]` (sounds played, haptic and
// other device effects, the reminder schedule, the sound and vibration switches) and `guide` (the
// tutorial's current hint, where its hand points, its step flags).
namespace pw {

class Console;
class GameConsoleHost;

void RegisterDeviceCommands(Console& console, GameConsoleHost& host);

}  // namespace pw
