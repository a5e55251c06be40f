/*
 * Forwards the hall's buttons to the settings screen and the level controller, dropping requests
 * for levels not yet reached.
 */
#include "screens/MainScreen.h"

#include "gameplay/GamePlay.h"
#include "profile/Game.h"
#include "profile/User.h"
#include "screens/UIManager.h"

namespace pw {

void MainScreen::ClickSetting() {
    if (UIManager::Instance) UIManager::Instance->ShowSettingScreen();
}

void MainScreen::OnClickLevel(int lv) {
    // The reached level itself passes, which OnClickPlay relies on.
    if (Game::User().LevelNum() < lv) return;
    if (GamePlay::Instance) GamePlay::Instance->Play(lv);
}

void MainScreen::OnClickPlay() { OnClickLevel(Game::User().LevelNum()); }

}  // namespace pw
