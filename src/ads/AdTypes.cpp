/*
 * Converts the ad enums to their printed names and a placement name back to its value, using
 * arrays indexed by enumerator value.
 */
#include "ads/AdTypes.h"

#include <array>

namespace pw {
namespace {
// Position equals the enumerator's value, so the order must follow the enum: Retry is 6 and sits
// at index 6.
constexpr std::array<std::string_view, 9> kPlacements{
    "Banner", "Interstitial", "Coin", "CoinSkin", "ShopSkin", "ShopCoin", "Retry", "SkipReward", "Revive"};
constexpr std::array<std::string_view, 5> kTypes{"Banner", "BigBanner", "Interstitial", "RewardedVideo",
                                                 "RewardedInterstitial"};
constexpr std::array<std::string_view, 3> kAdvertisers{"AdMob", "UnityAd", "FBAd"};

template <size_t N>
std::string_view Name(const std::array<std::string_view, N>& names, int v) {
    // A number outside the enum yields "?" instead of an access beyond the array.
    return v >= 0 && static_cast<size_t>(v) < N ? names[static_cast<size_t>(v)] : std::string_view("?");
}
}  // namespace

std::string_view ToString(AdPlacement p) { return Name(kPlacements, static_cast<int>(p)); }
std::string_view ToString(AdType t) { return Name(kTypes, static_cast<int>(t)); }
std::string_view ToString(Advertiser a) { return Name(kAdvertisers, static_cast<int>(a)); }

std::optional<AdPlacement> PlacementFromName(std::string_view name) {
    // Exact match; the index found is itself the enumerator's value.
    for (size_t i = 0; i < kPlacements.size(); ++i)
        if (kPlacements[i] == name) return static_cast<AdPlacement>(i);
    return std::nullopt;
}

}  // namespace pw
