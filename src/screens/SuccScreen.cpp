#include "screens/SuccScreen.h"

#include <string>

#include "framework/CallLog.h"
#include "gameplay/GamePlay.h"
#include "gameplay/LevelManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace pw {

void SuccScreen::Start() {
    CallLog::Call("SuccScreen.Start");
    GamePlay* gp = GamePlay::Instance;
    if (Text* t = LevelText.get()) t->SetText("LEVEL " + std::to_string(gp ? gp->CurrentLevel() : 1));
    // The share of goods placed: below 1 when the level was finished early.
    const float progress = LevelManager::Instance ? LevelManager::Instance->GetProgress() : 0;
    for (size_t i = 0; i < StarImages.size(); ++i) {
        const bool full =
            gp && i < gp->GameConfig.StarsProgress.size() && progress >= gp->GameConfig.StarsProgress[i];
        if (Image* img = StarImages[i].get()) img->SetSprite(StarSprites[full ? 1 : 0]);
    }
}

void SuccScreen::RemapRefs(const CloneMap& map) {
    map.Remap(LevelText);
    for (auto& s : StarImages) map.Remap(s);
    map.Remap(BtnContinue);
}

void SuccScreen::OnClickContinue() {
    if (Button* b = BtnContinue.get()) {
        if (!b->interactable()) return;
        b->SetInteractable(false);
    }
    CallLog::Call("SuccScreen.OnClickContinue");
    if (GamePlay::Instance) GamePlay::Instance->NextLevel();
}

}  // namespace pw
