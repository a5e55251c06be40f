/*
 * Runs the ending of a retry-or-pass round: a label refresh each frame while the screen is open,
 * then a timed exit on passing. Pass starts the enemy's shot and a timer, whose callback goes
 * through the interstitial step, and that in turn raises the level and restarts play. NextLevel
 * does the same raise without shot or ad.
 */
#include "screens/ReviveScreen2.h"
#include "screens/InterstitialOnNext.h"

#include <cmath>
#include <string>

#include "ads/Ads.h"
#include "analytics/GAWrapper.h"
#include "gameplay/GamePlay.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/Game.h"
#include "profile/User.h"

namespace pw {
namespace {

void RaiseLevelAndStart() {
    // The number goes up before Restart, and still goes up when no GamePlay exists.
    Game::User().SetLevelNum(Game::User().LevelNum() + 1);
    if (GamePlay* gp = GamePlay::Instance) gp->Restart();
}

}  // namespace

void ReviveScreen2::RemapRefs(const CloneMap& map) {
    RetryOrPassScreen::RemapRefs(map);
    map.Remap(CountdownText);
    map.Remap(EnemyAni);
    map.Remap(TouchMask);
}

void ReviveScreen2::Update() {
    if (!m_isClose) UpdateCountdown();
}

void ReviveScreen2::UpdateCountdown() {
    const Image* bar = CountdownBar.get();
    Text* label = CountdownText.get();
    if (!bar || !label) return;
    label->SetText(std::to_string(static_cast<int>(std::ceil(bar->fillAmount() * kCountdown))));
}

void ReviveScreen2::OnClosing() {
    UpdateCountdown();
    if (GameObject* m = TouchMask.get()) m->SetActive(true);
}

void ReviveScreen2::Pass() {
    // The timer is set outside this check, so a missing animator or state cannot hold up the next
    // level.
    if (Animator* e = EnemyAni.get(); e && e->HasState("Fire")) e->Play("Fire");
    Invoke("OnEnemyShootEnd", EnemyFireDura, [this] { OnEnemyShootEnd(); });
}

void ReviveScreen2::OnEnemyShootEnd() {
    const int level = GamePlay::Instance ? GamePlay::Instance->CurrentLevel() : 1;
    // Moves on even when the screen went away during the ad.
    InterstitialOnNext(level, [] { RaiseLevelAndStart(); });
}

void ReviveScreen2::NextLevel() { RaiseLevelAndStart(); }

}  // namespace pw
