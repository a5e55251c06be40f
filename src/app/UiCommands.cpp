#include "app/UiCommands.h"

#include "app/Console.h"
#include "app/GameConsoleHost.h"
#include "app/UiQuery.h"

namespace pw {

void RegisterUiCommands(Console& console, GameConsoleHost&) {
    console.Add({"ui", 0, 1, "ui [SCREEN]", [](const CommandArgs& a) {
                     return CommandResult::Ok({{"widgets", UiQuery::Widgets(a.size() ? a[0] : "")}});
                 }});
}

}  // namespace pw
