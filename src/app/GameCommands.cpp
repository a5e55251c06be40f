/*
 * Hands the same console and host to each feature's registration function in turn, so their
 * commands end up in one console; the state hash command is given the console alone, without the
 * host.
 */
#include "app/GameCommands.h"

#include "app/AdSimCommands.h"
#include "app/AdsCommands.h"
#include "app/AnalyticsCommands.h"
#include "app/Console.h"
#include "app/DeviceCommands.h"
#include "app/GameConsoleHost.h"
#include "app/StateHash.h"
#include "app/UiCommands.h"

namespace pw {

void RegisterGameCommands(Console& console, GameConsoleHost& host) {
    // One line per feature, e.g. RegisterAdsCommands(console, host);
    RegisterUiCommands(console, host);
    RegisterAdsCommands(console, host);
    RegisterAnalyticsCommands(console, host);
    RegisterStateHashCommand(console);
    RegisterDeviceCommands(console, host);
    RegisterAdSimCommands(console, host);
}

}  // namespace pw
