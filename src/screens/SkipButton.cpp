/*
 * Offers a skip while a level is being played. Update checks at intervals whether a video can be
 * offered and shows or hides the button to match. A click hides the button, holds off further
 * checks and asks for the video; an earned reward ends the level through the controller's
 * GameSuccess.
 */
#include "screens/SkipButton.h"

#include "ads/Ads.h"
#include "analytics/GAWrapper.h"
#include "gameplay/GamePlay.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace pw {
namespace {

constexpr float kHoldOffAfterClick = 2.0f;
constexpr float kCheckInterval = 0.5f;

int CurrentLevel() { return GamePlay::Instance ? GamePlay::Instance->CurrentLevel() : 1; }

}  // namespace

void SkipButton::RemapRefs(const CloneMap& map) { map.Remap(Button); }

void SkipButton::Update() {
    // Outside play the button is left as it is.
    if (!GamePlay::Instance || !GamePlay::Instance->IsGameState()) return;
    const float now = Time::time();
    // Both gaps must have passed. After a click at 10.0 s no check runs until the time is past
    // 12.0, so the button that OnClickSkip hid is not shown again at once.
    if (now - m_lastClickSkipTime > kHoldOffAfterClick && now - m_lastCheckVideoTime > kCheckInterval) {
        UpdateSkipButton();
        m_lastCheckVideoTime = now;
    }
}

void SkipButton::UpdateSkipButton() {
    if (!EnableSkip) return;
    const bool show = CurrentLevel() >= StartShowLevel && Ads::Instance &&
                      Ads::Instance->IsRewardedVideoReady(AdPlacement::SkipReward);
    if (GameObject* b = Button.get(); b && b->activeSelf() != show) b->SetActive(show);
}

void SkipButton::OnClickSkip() {
    // No skip once the level is won or lost.
    if (GamePlay::Instance && GamePlay::Instance->GameState == GameState::Result) return;
    m_lastClickSkipTime = Time::time();
    Hide();
    Ads::ShowRewarded(AdPlacement::SkipReward, Ads::MarkLevel::WhenRewarded, CurrentLevel(),
                      [](bool isReqSucc, bool isRewarded, Advertiser) {
                          // An unfinished video changes nothing in the level; a later check in
                          // Update can show the button again.
                          if (!isReqSucc || !isRewarded) return;
                          if (GAWrapper* ga = GAWrapper::Instance) ga->PE_SkipClick(CurrentLevel());
                          if (GamePlay* gp = GamePlay::Instance) {
                              // Set before GameSuccess so that the flag is already true while the
                              // win is handled.
                              gp->IsSkipping = true;
                              gp->GameSuccess();
                          }
                      });
}

void SkipButton::Hide() {
    if (GameObject* b = Button.get()) b->SetActive(false);
}

}  // namespace pw
