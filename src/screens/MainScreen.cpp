/*
 * Mirrors the user's level and coins into two labels by polling each frame, and turns button
 * clicks into calls on the GamePlay and UIManager singletons. Both level buttons go through
 * OnClickLevel, which holds the check on the reached level.
 */
#include "screens/MainScreen.h"

#include <string>

#include "gameplay/GamePlay.h"
#include "platform/ui/Text.h"
#include "profile/Game.h"
#include "profile/User.h"
#include "screens/UIManager.h"

namespace pw {

void MainScreen::RemapRefs(const CloneMap& map) {
    map.Remap(LevelText);
    map.Remap(CoinText);
}

void MainScreen::Update() {
    // The texts are made again only when what they show changed: a steady frame allocates nothing.
    User& user = Game::User();
    if (m_shownLevel != user.LevelNum()) {
        m_shownLevel = user.LevelNum();
        if (Text* t = LevelText.get()) t->SetText("LEVEL " + std::to_string(m_shownLevel));
    }
    // The cached value starts at -1, so a balance of 0 is still written on the first frame.
    if (m_shownCoins != user.Coins.Value()) {
        m_shownCoins = user.Coins.Value();
        if (Text* t = CoinText.get()) t->SetText(std::to_string(m_shownCoins));
    }
}

void MainScreen::OnClickSkin() {
    if (GamePlay::Instance) GamePlay::Instance->ShowSkinShop();
}

void MainScreen::ClickSetting() {
    if (UIManager::Instance) UIManager::Instance->ShowSettingScreen();
}

void MainScreen::OnClickLevel(int lv) {
    // Locked entries still deliver clicks; they are dropped here.
    if (Game::User().LevelNum() < lv) return;
    if (GamePlay::Instance) GamePlay::Instance->Play(lv);
}

void MainScreen::OnClickPlay() { OnClickLevel(Game::User().LevelNum()); }

}  // namespace pw
