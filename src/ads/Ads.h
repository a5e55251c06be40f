#pragma once
// The single entry point of the ad layer. Stand-in until the ad layer lands: every request is
// recorded in the CallLog and answered on the main loop in the next frame as `StandIn` scripts it;
// by default nothing is ever served or ready and no interstitial may be shown.
#include <functional>

#include "platform/Behaviour.h"

namespace pw {

enum class AdPlacement {
    Banner,
    Interstitial,
    Coin,
    CoinSkin,
    ShopSkin,
    ShopCoin,
    Retry,
    SkipReward,
    Revive
};
enum class AdType { Banner, BigBanner, Interstitial, RewardedVideo, RewardedInterstitial };
enum class Advertiser { AdMob, UnityAd, FBAd };

/// Result of a show request: (a network served it, the reward was earned, the network).
using AdCallback = std::function<void(bool isReqSucc, bool isRewarded, Advertiser ad)>;

class Ads : public BehaviourOf<Ads> {
public:
    /// The live facade; it survives scene changes, a second copy destroys itself.
    static Ads* Instance;

    void Awake() override;
    void OnDestroy() override;

    void ShowBanner(AdCallback callback);
    void HideBanner();
    void ShowInterstitial(AdCallback callback);
    void ShowRewardedVideo(AdCallback callback, AdPlacement placement);
    bool IsRewardedVideoReady(AdPlacement placement);
    /// The interstitial pacing test. Stand-in: never.
    bool CanPlayInterstitial(int currentLevel);
    void PlayedInterstitialAds(int currentLevel);

    /// Level of the last rewarded video; written by the screens from their callbacks.
    int LastRewardVideoLevel = 0;

    /// Stand-in outcomes, scripted by tests and the console (all "no" by default).
    struct Script {
        bool videoReady = false;           ///< IsRewardedVideoReady answers this
        bool interstitialAllowed = false;  ///< CanPlayInterstitial answers this
        bool served = false;               ///< show requests succeed
        bool rewarded = false;             ///< a served rewarded video earns its reward
    };
    Script StandIn;

private:
    void Answer(AdCallback callback, bool served, bool rewarded);
};

}  // namespace pw
