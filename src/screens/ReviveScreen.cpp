/*
 * Ends a declined or timed-out offer by opening the completion screen, then raising the stored
 * level.
 */
#include "screens/ReviveScreen.h"

#include "profile/Game.h"
#include "profile/User.h"
#include "screens/UIManager.h"

namespace pw {

void ReviveScreen::Pass() {
    if (UIManager* ui = UIManager::Instance) ui->ShowCompleteScreen();
    Game::User().SetLevelNum(Game::User().LevelNum() + 1);
}

}  // namespace pw
