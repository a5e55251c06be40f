/*
 * Carries the readiness of a rewarded video over to a button's look and its response to presses.
 * Each check runs through UpdateVideoButton to Enable or Disable, which skip Apply when the state
 * has not changed, unless forced. Awake and Start force it; the checks from Update do not, so they
 * touch the objects just when readiness flips.
 */
#include "screens/VideoButton.h"

#include "ads/Ads.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace pw {

void VideoButton::RemapRefs(const CloneMap& map) {
    map.Remap(Button);
    map.Remap(Shine);
    map.Remap(Loading);
    map.Remap(NumText);
}

void VideoButton::SetNum(int num) {
    if (Text* t = NumText.get()) t->SetText("+" + std::to_string(num));
}

void VideoButton::Awake() {
    // A screen made late in a frame is drawn before its Start: it shows the truth from the first.
    UpdateVideoButton(true);
}

void VideoButton::Start() {
    // Restarts the interval, so the first check from Update comes more than 0.5 s after Start.
    m_lastCheckVideoTime = Time::time();
    UpdateVideoButton(true);
}

void VideoButton::Update() {
    const double now = Time::time();
    if (now - m_lastCheckVideoTime <= kCheckInterval) return;
    UpdateVideoButton(false);
    m_lastCheckVideoTime = now;
}

void VideoButton::UpdateVideoButton(bool force) {
    Ads* ads = Ads::Instance;
    // A missing Ads object counts as no video ready, which leaves the button disabled.
    if (ads && ads->IsRewardedVideoReady(Placement))
        Enable(force);
    else
        Disable(force);
}

void VideoButton::Enable(bool force) {
    if (m_enable && !force) return;
    Apply(true);
}

void VideoButton::Disable(bool force) {
    // m_enable starts as false, so without force the first Disable would return here and leave the
    // objects as they were authored.
    if (!m_enable && !force) return;
    Apply(false);
}

void VideoButton::Apply(bool enable) {
    m_enable = enable;
    if (GameObject* g = Shine.get()) g->SetActive(enable);
    if (GameObject* g = Loading.get()) g->SetActive(!enable);
    if (::pw::Button* b = Button.get()) b->SetInteractable(enable);
    if (Animator* a = GetComponent<Animator>()) a->SetEnabled(enable);
}

}  // namespace pw
