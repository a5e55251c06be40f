#pragma once
// The ad layer's tunable values, read through the remote-configuration service (Engine's
// remoteConfig()): the order string of every format and the interstitial ruler (from which level, and
// how many seconds apart, interstitials may come). Each is a small JSON document under one key, with
// a member per lower-case country code and a "default" member; the module picks the device country's.
// The same documents are built in, registered as the service's in-app defaults and read directly while
// the service is not ready. Their format and the shipped values are in docs/ads.md.
//
// Reads are never cached: every read asks the service again (the facade keeps the last order string
// it applied). A document that cannot be read falls back (default_config, the default ruler) with one
// warning per distinct problem and run in the debug log, naming the key and what is wrong.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdTypes.h"
#include "platform/sdk/RemoteConfig.h"

namespace pw {

class AdsRemoteConfig {
public:
    static std::string local;             ///< member whose presence marks the built-in document
    static std::string ad_banner;         ///< key of the banner order document
    static std::string ad_inter;          ///< key of the interstitial order document
    static std::string ad_config;         ///< key of the rewarded order document for placements without one
    static std::string ad_inter_country;  ///< key of the interstitial ruler document

    /// The service is ready: its in-app defaults are registered. Turns true once per run.
    static bool isFirebaseInitialized;
    static DependencyStatus dependencyStatus;
    /// Whether the service is started at all.
    static bool EnableFirebase;
    /// Pacing uses this module's ruler (else the analytics values).
    static bool EnableNewInterstitialRuler;

    static std::string local_interstitial_ruler_str;
    static int default_interstitial_start_level;     ///< 3
    static int default_interstitial_start_interval;  ///< 15 (seconds)
    static std::string local_banner_order_str;
    static std::string local_interstitial_order_str;
    static std::string local_rewarded_video_order_str;
    /// Order string of a document without the country and "default", or one that cannot be read.
    static std::string default_config;
    /// Remote key per placement, in this order.
    static const std::vector<std::pair<AdPlacement, std::string>>& ad_config_keys();

    static std::string config_level_a;
    static std::string config_level_b;
    static bool EnableLevelRemoteConfig;
    static std::optional<std::vector<int>> StageListA;
    static std::optional<std::vector<int>> StageListB;

    /// Order strings and ruler values longer or larger than this are refused as malformed.
    static constexpr size_t kMaxOrderLength = 256;

    /// Starts the service asynchronously (facade start-up). Resets this module's run state first.
    static void Init();
    static std::string GetBannerOrder();
    static std::string GetInterstitialOrder();
    static std::string GetRewardedVideoOrder(AdPlacement placement);
    /// The ruler for the device's country: start level and seconds between interstitials.
    static void GetInterstitialRuler(int& startLevel, int& interval);
    /// The placement's key from ad_config_keys, else ad_config.
    static std::string GetRemoteConfigKey(AdPlacement placement);
    /// One fetch; called once the service is ready.
    static void FetchDataAsync();
    /// Reads the two level lists; true when both hold at least one number. The game does not call it.
    static bool CanGetLevelRemoteConfig();
    /// The device's country, lower-case, "unknown" when it has none (logs "country: ...").
    static std::string Country();

    /// Where the ruler of the last GetInterstitialRuler came from: "server", "local" (built-in
    /// document) or "default" (the two defaults, nothing usable found).
    static const std::string& LastRulerSource() { return s_rulerSource; }

    /// One warning in the debug log per distinct text and run (bad remote documents).
    static void Warn(const std::string& problem);

private:
    static std::string GetConfigStr(const std::string& key, const std::string& document,
                                    AdPlacement placement);
    static void ConfigGetEvent(bool remote, AdPlacement placement);
    static std::string GetISOCode();
    static std::string Document(const std::string& key, const std::string& builtIn);

    static std::string s_rulerSource;
};

}  // namespace pw
