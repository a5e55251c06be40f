#pragma once
// The fail screen, opened by the game controller a moment after a level is lost (a dead end: the
// goods left fit nowhere). Three ways on: revive by rewarded video (back to the same attempt, in
// erase mode so the player can take goods back out), skip the level by rewarded video, or decline:
// a small consolation of coins and the level from the start, with an interstitial where the ads
// layer allows one. A countdown restarts the level by itself (without the consolation) when the
// player does nothing.
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/motion/TweenHandle.h"
#include "screens/UISingletonScreen.h"

namespace pw {

class GameObject;
class Image;
class Text;
class VideoButton;

class FailScreen final : public BehaviourOf<FailScreen, UISingletonScreen<FailScreen>> {
public:
    Ref<Text> CoinText;  ///< "+{0}"
    /// Consolation (minimum, maximum) per level, used cyclically; the tuning record's list when empty.
    std::vector<std::pair<int, int>> CoinRewardList;
    Ref<GameObject> BtnNoThank;
    bool CanRevive = true;               ///< not read
    Ref<Image> CountdownProgress;        ///< the countdown ring, 1 to 0
    Ref<::pw::VideoButton> VideoButton;  ///< the revive button; follows the placement's readiness
    Ref<GameObject> TouchMask;
    float NoThankDelay = 1.5f;  ///< seconds before the decline button shows
    TweenHandle m_seq;          ///< the countdown
    bool m_break = false;       ///< a choice was made: the countdown's end does nothing
    int m_coin = 0;             ///< consolation drawn for this failure

    /// The consolation pairs of the tuning record's flat list (minimum, maximum, minimum, ...).
    static std::vector<std::pair<int, int>> Pairs(const std::vector<int>& flat);

    void Start() override;
    void RemapRefs(const CloneMap& map) override;

    void ShowNoThank();
    void OnCountDownFinish();
    /// Bound to the revive video button.
    void OnClickVideoRevive();
    /// Bound to the skip video button.
    void OnClickSkip();
    /// Bound to the decline button.
    void OnClickNoThanks();
    void Restart(bool needAds);

private:
    void StopCountdown();
    bool m_chosen = false;  // one choice per failure
};

}  // namespace pw
