/*
 * Runs the bonus offer between two levels, from showing the amount to starting the next level.
 * Start computes the amount; either button leads to FlyCoinsCo, which closes the offer through
 * m_taken and launches the coin flight. The flight's end calls CoinFlyEnd, where m_playAds decides
 * whether an interstitial step comes before NextLevel. The touch mask is up from the accepted
 * choice until the coins have landed.
 */
#include "screens/CoinReward.h"
#include "screens/InterstitialOnNext.h"

#include <string>

#include "ads/Ads.h"
#include "analytics/GAWrapper.h"
#include "device/AudioManager.h"
#include "gameplay/GamePlay.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Text.h"
#include "screens/CoinFly.h"
#include "screens/CoinUI.h"

namespace pw {
namespace {

constexpr float kFlyAfterGet = 0.45f;

int CurrentLevel() { return GamePlay::Instance ? GamePlay::Instance->CurrentLevel() : 1; }

void SetShown(const Ref<GameObject>& go, bool shown) {
    if (GameObject* g = go.get()) g->SetActive(shown);
}

}  // namespace

// With first level 5 and cadence 3, levels 5, 8 and 11 are due. A first level of 0 or less turns
// the reward off, and a cadence below 1 counts as 1, which avoids a modulo by zero.
bool CoinReward::IsDue(int level, const GameConfig& c) {
    if (c.CoinRewardFirstLevel <= 0 || level < c.CoinRewardFirstLevel) return false;
    return (level - c.CoinRewardFirstLevel) % std::max(1, c.CoinRewardEvery) == 0;
}

void CoinReward::RemapRefs(const CloneMap& map) {
    map.Remap(LevelText);
    map.Remap(CoinText);
    map.Remap(BtnNoThank);
    map.Remap(ScreenAnim);
    map.Remap(Anim);
    map.Remap(TouchMask);
    map.Remap(CoinUI);
    map.Remap(CoinFly);
}

void CoinReward::Start() {
    if (Text* t = LevelText.get()) t->SetText("Level " + std::to_string(CurrentLevel()));
    // Collecting 20 coins gives an offer of 360, or 1080 with the video.
    m_coin = (GamePlay::Instance ? GamePlay::Instance->CoinCollected : 0) * 3 + 300;
    if (Text* t = CoinText.get()) t->SetText("+" + std::to_string(m_coin));
    SetShown(TouchMask, false);
    // The members CoinFly and CoinUI hide the classes of the same names, hence the qualified
    // types.
    if (::pw::CoinFly* fly = CoinFly.get())
        if (::pw::CoinUI* counter = CoinUI.get()) fly->CoinUi = &counter->gameObject();
    SetShown(BtnNoThank, false);
    Invoke("ShowNoThank", 0, [this] { ShowNoThank(); });
}

void CoinReward::OnOpenAnimFinish() {
    if (Animator* a = ScreenAnim.get()) a->SetEnabled(false);
}

void CoinReward::ShowNoThank() { SetShown(BtnNoThank, true); }

void CoinReward::OnClickGet() {
    // Only a paid reward sets m_taken, so after a failed or unfinished video both choices remain
    // open.
    if (m_taken) return;
    if (AudioManager* audio = AudioManager::Instance) audio->PlayButtonSound();
    Ref<CoinReward> self(this);
    Ads::ShowRewarded(AdPlacement::Coin, Ads::MarkLevel::WhenRewarded, CurrentLevel(),
                      [self](bool isReqSucc, bool isRewarded, Advertiser) {
                          CoinReward* s = self.get();
                          if (!s || !isReqSucc || !isRewarded || s->m_taken) return;
                          if (GAWrapper* ga = GAWrapper::Instance) ga->PE_GoldClick(CurrentLevel());
                          s->CancelInvoke("ShowNoThank");
                          SetShown(s->BtnNoThank, false);
                          SetShown(s->TouchMask, true);
                          s->FlyCoinsCo(s->m_coin * 3);
                      });
}

void CoinReward::OnClickNoThank() {
    if (m_taken) return;
    if (AudioManager* audio = AudioManager::Instance) audio->PlayButtonSound();
    SetShown(TouchMask, true);
    // Only declining sets this; after a rewarded video CoinFlyEnd goes straight to the next level.
    m_playAds = true;
    FlyCoinsCo(m_coin);
}

void CoinReward::FlyCoinsCo(int coin) {
    // One reward per showing: a video answer arriving after the decline (or twice) pays nothing more.
    m_taken = true;
    if (Animator* a = Anim.get()) a->Play("Get");
    if (AudioManager* audio = AudioManager::Instance) audio->PlaySound("Cash_Appear", 1);
    // The delay outlasts the 0.4 s "Get" pulse set up in the template.
    Invoke("fly", kFlyAfterGet, [this, coin] {
        if (::pw::CoinFly* fly = CoinFly.get()) fly->FlyCoin(coin);
    });
}

void CoinReward::CoinFlyEnd() {
    SetShown(TouchMask, false);
    if (m_playAds)
        OnCloseWithAds();
    else
        NextLevel();
}

void CoinReward::OnCloseWithAds() {
    const int level = CurrentLevel();
    Ref<CoinReward> self(this);
    // The next level starts from the callback; the returned flag only decides whether a log line
    // is written.
    const bool asked = InterstitialOnNext(level, [self] {
        if (CoinReward* s = self.get()) s->NextLevel();
    });
    if (asked) Log().debug("Play ads");
}

void CoinReward::NextLevel() {
    if (GamePlay* gp = GamePlay::Instance) gp->CloseCoinReward();
}

}  // namespace pw
