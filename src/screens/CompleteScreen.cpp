#include "screens/CompleteScreen.h"

#include <string>

#include "ads/Ads.h"
#include "analytics/GAWrapper.h"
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
    Ads* ads = Ads::Instance;
    if (ads && ads->CanPlayInterstitial(level)) {
        // The banner goes with the popups when the level starts, so the callback holds no screen.
        ads->ShowInterstitial([level](bool isReqSucc, bool, Advertiser) {
            if (isReqSucc) {
                if (Ads* a = Ads::Instance) a->PlayedInterstitialAds(level);
                if (GAWrapper* ga = GAWrapper::Instance) ga->PE_SuccessPageInterstitialOnClickNext(level);
            }
            if (GamePlay* gp = GamePlay::Instance) gp->NextLevel();
        });
        return;
    }
    NextLevel();
}

void CompleteScreen::NextLevel() {
    if (GamePlay* gp = GamePlay::Instance) gp->NextLevel();
}

}  // namespace pw
