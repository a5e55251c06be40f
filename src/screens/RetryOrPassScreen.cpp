/*
 * Runs the timed retry offer from opening to closing. Start launches the countdown and the opening
 * animation; a granted video, the decline button and the end of the countdown all meet in Close,
 * which acts once. OnAnimClose then restarts the level or calls the subclass's Pass, depending on
 * m_isRetry.
 */
#include "screens/RetryOrPassScreen.h"

#include "ads/Ads.h"
#include "analytics/GAWrapper.h"
#include "gameplay/GamePlay.h"
#include "platform/core/GameObject.h"
#include "platform/motion/Tween.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "profile/Game.h"
#include "profile/User.h"
#include "screens/GameScreen.h"
#include "screens/UIManager.h"

namespace pw {
namespace {

int CurrentLevel() { return GamePlay::Instance ? GamePlay::Instance->CurrentLevel() : 1; }

}  // namespace

void RetryOrPassScreen::RemapRefs(const CloneMap& map) {
    map.Remap(Anim);
    for (Ref<Animator>& a : SubAnims) map.Remap(a);
    map.Remap(CountdownBar);
    map.Remap(BtnNoThank);
}

void RetryOrPassScreen::Start() {
    // Idle animations wait until OnAnimOpen, which runs after the opening animation.
    for (const Ref<Animator>& a : SubAnims)
        if (Animator* s = a.get()) s->SetEnabled(false);
    const int level = CurrentLevel();
    if (GAWrapper* ga = GAWrapper::Instance) {
        ga->PE_ShowReviveScreen_Times(level);
        IntAttrValue& shown = Game::User().LevelFirstShowRevive;
        // Holds the last level reported, so showing level 7 twice in a row sends two Times events
        // but one People event.
        if (shown.Value() != level) {
            shown.SetValue(level);
            ga->PE_ShowReviveScreen_People(level);
        }
    }
    if (Image* bar = CountdownBar.get()) {
        bar->SetFillAmount(1);
        // The callback goes through a Ref and checks it, since the screen may be gone when the
        // tween completes.
        Ref<RetryOrPassScreen> self(this);
        m_tweener = Tween::FillAmount(*bar, 0, kCountdown).SetEase(Ease::Linear).OnComplete([self] {
            if (RetryOrPassScreen* s = self.get()) s->OnCountdownEnd();
        });
    }
    if (GameObject* b = BtnNoThank.get()) b->SetActive(false);
    Invoke("ShowNoThank", kNoThankDelay, [this] { ShowNoThank(); });
    Animator* a = Anim.get();
    // Without an "Open" state no end-of-state event would come, so the opening step is run
    // directly.
    if (a && a->HasState("Open"))
        a->Play("Open");
    else
        OnAnimOpen();
}

void RetryOrPassScreen::ShowNoThank() {
    if (m_isClose) return;  // closing hides it for good
    if (GameObject* b = BtnNoThank.get()) b->SetActive(true);
}

void RetryOrPassScreen::OnAnimOpen() {
    if (m_isClose) return;  // a choice made while opening: the idle parts stay still
    if (Animator* a = Anim.get()) a->SetEnabled(false);
    for (const Ref<Animator>& s : SubAnims)
        if (Animator* sub = s.get()) sub->SetEnabled(true);
}

void RetryOrPassScreen::OnAnimEnd() {
    const Animator* a = Anim.get();
    if (!a) return;
    if (a->currentState() == "Open")
        OnAnimOpen();
    else if (a->currentState() == "Close")
        OnAnimClose();
}

void RetryOrPassScreen::OnClickRetry() {
    if (m_isClose) return;
    // The countdown must not close the screen while the video plays.
    m_tweener.Pause();
    if (GAWrapper* ga = GAWrapper::Instance) ga->PE_FailScreen_Retry(CurrentLevel());
    Ref<RetryOrPassScreen> self(this);
    auto done = [self](bool isReqSucc, bool isRewarded, Advertiser) {
        RetryOrPassScreen* s = self.get();
        if (!s) return;
        if (isReqSucc && isRewarded) {
            // Set before Close, which may reach OnAnimClose in the same call and read this flag
            // there.
            s->m_isRetry = true;
            s->Close();
        } else {
            s->m_tweener.Play();  // on from where it stopped
        }
    };
    Ads::ShowRewarded(AdPlacement::Retry, Ads::MarkLevel::Never, CurrentLevel(), std::move(done));
}

void RetryOrPassScreen::OnClickNoThank() { Close(); }

void RetryOrPassScreen::OnCountdownEnd() { Close(); }

void RetryOrPassScreen::Close() {
    // Decline, countdown and video can each arrive after another has closed the screen; only the
    // first counts.
    if (m_isClose) return;
    m_isClose = true;
    // A retry granted while the countdown was paused must not have it run out later.
    if (m_tweener.IsActive()) m_tweener.Kill();
    for (const Ref<Animator>& s : SubAnims) {
        if (Animator* sub = s.get()) {
            sub->SetEnabled(false);
            // An idle animation may stop in mid-pulse, so the scale is put back to 1 before the
            // closing animation.
            sub->transform().SetLocalScale({1, 1, 1});
        }
    }
    OnClosing();
    if (GameObject* b = BtnNoThank.get()) b->SetActive(false);
    Animator* a = Anim.get();
    if (a && a->HasState("Close")) {
        // OnAnimOpen switched this animator off, so it has to be enabled again for "Close" to
        // play.
        a->SetEnabled(true);
        a->Play("Close");
    } else {
        OnAnimClose();
    }
}

void RetryOrPassScreen::OnAnimClose() {
    if (!m_isRetry) {
        Pass();
        return;
    }
    if (GamePlay* gp = GamePlay::Instance) gp->Restart();
    // The level is restarted first, then the HUD is told that a game has started.
    if (UIManager* ui = UIManager::Instance)
        if (GameScreen* hud = ui->GameScreen.get()) hud->OnGameStart();
}

}  // namespace pw
