#include "app/GameCommands.h"

#include "app/Console.h"
#include "app/GameConsoleHost.h"

namespace pw {

void RegisterGameCommands(Console& console, GameConsoleHost& host) {
    // One line per feature, e.g. RegisterAdsCommands(console, host);
    (void)console;
    (void)host;
}

}  // namespace pw
