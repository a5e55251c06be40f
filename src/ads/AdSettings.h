#pragma once
// The build's ad-network account settings, read from assets/ads.json (format: docs/ads.md): the
// application and unit ids of each network, the Unity game id and placement names, and the
// placements that get a rewarded order list. Ids are settings, never code; a log shows an id only
// through MaskId.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ads/Ads.h"
#include "platform/core/Result.h"

namespace pw {

struct AdSettings {
    struct AdMob {
        std::string appid;
        std::vector<std::string> banners;
        std::string bigBanner;
        std::vector<std::string> interstitials;
        std::map<AdPlacement, std::vector<std::string>> rewarded;
        std::map<AdPlacement, std::string> rewardedInterstitial;
    };
    struct Audience {
        std::vector<std::string> banners;
        std::vector<std::string> interstitials;
        std::map<AdPlacement, std::vector<std::string>> rewarded;
    };
    struct Unity {
        std::string gameId;
        std::string banner;
        std::string video;
        std::map<AdPlacement, std::string> rewarded;
    };

    AdMob admob;
    Audience fb;
    Unity unity;
    /// The placements that get a rewarded order list, in this order.
    std::vector<AdPlacement> rewardedVideoPlacements;

    /// Reads `path`; on a fault, the message naming the file and the field.
    static Result<AdSettings> Load(const std::filesystem::path& path);
    /// The same from text; `label` names the file in messages.
    static Result<AdSettings> Parse(const std::string& text, const std::string& label);
};

/// An id as logs may show it: its first 6 and last 3 characters ("ca-app…264"), so an account's
/// key never appears in full; short ids become "***".
std::string MaskId(const std::string& id);

}  // namespace pw
