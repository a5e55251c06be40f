#pragma once
// The vocabulary of the ad layer: placements, formats, networks and the result callback. Log lines
// and the console print an enumerator by its name (AdMob, Coin, ...).
#include <functional>
#include <optional>
#include <string_view>

namespace pw {

/// Where in the game an ad is asked for.
enum class AdPlacement : int {
    Banner = 0,
    Interstitial = 1,
    Coin = 2,
    CoinSkin = 3,
    ShopSkin = 4,
    ShopCoin = 5,
    Retry = 6,
    SkipReward = 7,
    Revive = 8
};
/// The ad format.
enum class AdType : int {
    Banner = 0,
    BigBanner = 1,
    Interstitial = 2,
    RewardedVideo = 3,
    RewardedInterstitial = 4
};
/// The ad network.
enum class Advertiser : int { AdMob = 0, UnityAd = 1, FBAd = 2 };

/// Result of a show request: (a network served it, the reward was earned, the network that served it;
/// AdMob when none did). Always called once, on the main loop, never inside the show call.
using AdCallback = std::function<void(bool isReqSucc, bool isRewarded, Advertiser ad)>;

std::string_view ToString(AdPlacement p);
std::string_view ToString(AdType t);
std::string_view ToString(Advertiser a);
/// The placement named `name` (as ToString writes it), if any.
std::optional<AdPlacement> PlacementFromName(std::string_view name);

}  // namespace pw
