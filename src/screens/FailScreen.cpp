/*
 * Runs the choice after a lost level and makes sure it leads back into play once. Start draws the
 * consolation coins and starts two timers: a delay before the decline button appears and a
 * countdown that restarts the level when it runs out. Each button handler first claims the choice
 * through m_chosen, then sets m_break and stops the countdown, so neither a second tap nor the
 * timer can act as well. The video handlers finish in their ad callbacks; declining and the
 * countdown go through Restart, which may put an interstitial before the new attempt.
 */
#include "screens/FailScreen.h"

#include <string>

#include "ads/Ads.h"
#include "analytics/GAWrapper.h"
#include "device/AudioManager.h"
#include "gameplay/GamePlay.h"
#include "gameplay/LevelManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/math/Random.h"
#include "platform/motion/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/Game.h"
#include "profile/User.h"
#include "screens/GameScreen.h"
#include "screens/UIManager.h"
#include "screens/VideoButton.h"

namespace pw {
namespace {

int CurrentLevel() { return GamePlay::Instance ? GamePlay::Instance->CurrentLevel() : 1; }
GAWrapper* GA() { return GAWrapper::Instance; }
void ButtonSound() {
    if (AudioManager* a = AudioManager::Instance) a->PlayButtonSound();
}

}  // namespace

// Writing the bound as i + 1 < size drops an unpaired last value and copes with an empty list: {5,
// 10, 20} gives just (5, 10).
std::vector<std::pair<int, int>> FailScreen::Pairs(const std::vector<int>& flat) {
    std::vector<std::pair<int, int>> out;
    for (size_t i = 0; i + 1 < flat.size(); i += 2) out.emplace_back(flat[i], flat[i + 1]);
    return out;
}

void FailScreen::RemapRefs(const CloneMap& map) {
    map.Remap(CoinText);
    map.Remap(BtnNoThank);
    map.Remap(CountdownProgress);
    map.Remap(VideoButton);
    map.Remap(TouchMask);
}

void FailScreen::Start() {
    const GameConfig& config = GamePlay::Config();
    // A list already set on the screen wins over the tuning record's.
    if (CoinRewardList.empty()) CoinRewardList = Pairs(config.FailCoinRewardList);
    if (!CoinRewardList.empty()) {
        const int n = static_cast<int>(CoinRewardList.size());
        // The double modulo keeps the index in range even for a level below 1. With three pairs,
        // level 4 gives 3 % 3 = 0, the first pair again, and level 0 gives -1 + 3 = 2, the last.
        // With no pairs at all m_coin stays 0.
        const auto [lo, hi] = CoinRewardList[static_cast<size_t>(((CurrentLevel() - 1) % n + n) % n)];
        m_coin = Random::Range(lo, hi + 1);
    }
    if (Text* t = CoinText.get()) t->SetText("+" + std::to_string(m_coin));
    if (GameObject* b = BtnNoThank.get()) b->SetActive(false);
    Invoke("ShowNoThank", NoThankDelay, [this] { ShowNoThank(); });
    // With a countdown of zero or less no tween starts, so the screen waits for a button.
    if (Image* ring = CountdownProgress.get(); ring && config.FailCountdown > 0) {
        ring->SetFillAmount(1);
        // The tween may outlive the screen, so its callback holds a Ref and checks it instead of
        // capturing this.
        Ref<FailScreen> self(this);
        m_seq = Tween::FillAmount(*ring, 0, config.FailCountdown).SetEase(Ease::Linear).OnComplete([self] {
            if (FailScreen* s = self.get()) s->OnCountDownFinish();
        });
    }
}

void FailScreen::ShowNoThank() {
    if (GameObject* b = BtnNoThank.get()) b->SetActive(true);
}

void FailScreen::StopCountdown() {
    if (m_seq.IsActive()) m_seq.Kill();
}

void FailScreen::OnCountDownFinish() {
    // Restart is called directly, without the coins that OnClickNoThanks adds first.
    if (!m_break) Restart(true);
}

void FailScreen::OnClickVideoRevive() {
    if (m_chosen) return;
    m_chosen = true;
    ButtonSound();
    m_break = true;
    StopCountdown();
    // The level is captured by value and the callback does not touch the screen, so it works even
    // if the screen is gone by then.
    const int level = CurrentLevel();
    if (GAWrapper* ga = GA()) ga->PE_VideoReviveClick(true, level);
    Ads::ShowRewarded(AdPlacement::Revive, Ads::MarkLevel::Never, level,
                      [level](bool isReqSucc, bool isRewarded, Advertiser) {
                          GamePlay* gp = GamePlay::Instance;
                          if (!gp) return;
                          // A video that failed or was not watched to its reward restarts the
                          // level. The choice is already spent and the countdown stopped, so
                          // returning to this screen would leave the player with dead buttons.
                          if (!isReqSucc || !isRewarded) {
                              gp->Restart();
                              return;
                          }
                          if (GAWrapper* ga = GA()) {
                              ga->PE_VideoRevive(level);
                              ga->RE_VideRevive();
                          }
                          gp->Revive();
                          // Back to the same attempt with erase mode on: the way out of a dead end is taking
                          // goods back.
                          UIManager* ui = UIManager::Instance;
                          GameScreen* hud = ui ? ui->GameScreen.get() : nullptr;
                          // OnClickUndo toggles, so calling it with erase mode already on would
                          // switch it off. It also returns early in the Result state, hence its
                          // place after Revive.
                          if (hud && LevelManager::Instance && !LevelManager::Instance->IsEraseMode)
                              hud->OnClickUndo();
                      });
}

void FailScreen::OnClickSkip() {
    if (m_chosen) return;
    m_chosen = true;
    ButtonSound();
    m_break = true;
    StopCountdown();
    if (GAWrapper* ga = GA()) ga->PE_FailScreen_Skip(CurrentLevel());
    Ads::ShowRewarded(AdPlacement::SkipReward, Ads::MarkLevel::Never, CurrentLevel(),
                      [](bool isReqSucc, bool isRewarded, Advertiser) {
                          // The level number rises only for an earned reward; the restart below
                          // follows in either case.
                          if (isReqSucc && isRewarded) Game::User().SetLevelNum(Game::User().LevelNum() + 1);
                          if (GamePlay* gp = GamePlay::Instance) gp->Restart();
                      });
}

void FailScreen::OnClickNoThanks() {
    if (m_chosen) return;
    m_chosen = true;
    ButtonSound();
    const int level = CurrentLevel();
    if (GAWrapper* ga = GA()) {
        ga->PE_VideoReviveClick(false, level);
        ga->PE_FailScreen_Restart(level);
        ga->PE_ClickRetryTimes(level);
        if (GamePlay::Instance && GamePlay::Instance->IsLevelFirstFail) ga->PE_ClickRetryPeople(level);
    }
    m_break = true;
    StopCountdown();
    IntAttrValue& coins = Game::User().Coins;
    // This is the one path that pays m_coin, and it does so before Restart can hand over to an ad.
    coins.SetValue(coins.Value() + m_coin);
    Restart(true);
}

void FailScreen::Restart(bool needAds) {
    const int level = CurrentLevel();
    GamePlay* gp = GamePlay::Instance;
    if (gp) gp->SetScore(0);
    Ads* ads = Ads::Instance;
    if (needAds && ads && ads->CanPlayInterstitial(level)) {
        Log().debug("Play ads");
        // The mask goes up before the request, covering the wait until the callback restarts the
        // level.
        if (GameObject* mask = TouchMask.get()) mask->SetActive(true);
        ads->ShowInterstitial([level](bool isReqSucc, bool, Advertiser) {
            if (isReqSucc) {
                // Only an interstitial that was really shown is reported to the ads layer as
                // played.
                if (Ads* a = Ads::Instance) a->PlayedInterstitialAds(level);
                if (GAWrapper* ga = GA()) ga->PE_FailPageInterstitialOnClickRestart(level);
            }
            if (GamePlay* g = GamePlay::Instance) g->Restart();
        });
        // The callback above restarts the level whether or not the ad was shown; going on from
        // here would restart it twice.
        return;
    }
    if (gp) gp->Restart();
}

}  // namespace pw
