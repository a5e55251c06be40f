#include "screens/CompleteScreen.h"
#include "screens/InterstitialOnNext.h"

#include <string>

#include "gameplay/GamePlay.h"

namespace pw {

void CompleteScreen::RemapRefs(const CloneMap& map) {
    map.Remap(LevelText);
    map.Remap(Anim);
}

void CompleteScreen::Start() {
    const int level = GamePlay::Instance ? GamePlay::Instance->CurrentLevel() : 1;
    if (Text* t = LevelText.get()) t->SetText("LEVEL " + std::to_string(level));
    if (Animator* a = Anim.get()) a->Play("Open");
}

void CompleteScreen::OnAnimFinish() { Dismiss(); }

void CompleteScreen::Dismiss() {
    const int level = GamePlay::Instance ? GamePlay::Instance->CurrentLevel() : 1;
    // The banner goes with the popups when the level starts, so the step holds no screen.
    InterstitialOnNext(level, [] {
        if (GamePlay* gp = GamePlay::Instance) gp->NextLevel();
    });
}

void CompleteScreen::NextLevel() {
    if (GamePlay* gp = GamePlay::Instance) gp->NextLevel();
}

}  // namespace pw
