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
#include <set>
#include <string>
#include <vector>

#include "ads/AdTypes.h"
#include "platform/core/EngineField.h"
#include "platform/sdk/RemoteConfig.h"

namespace pw {

/// The shipped ad documents (one member per line, two-space indentation, "local" last).
inline constexpr const char* kShippedInterstitialRuler = "{\n  \"3|15\": [\"default\"],\n  \"local\": []\n}";
inline constexpr const char* kShippedBannerOrder =
    "{\n  \"default\": \"a1,a2,f1,f2,u\",\n  \"tr\": \"a1,a2,f1,f2,u\",\n  \"br\": \"a1,a2,f1,f2,u\",\n"
    "  \"us\": \"a2,a1,f1,f2,u\",\n  \"local\": \"\"\n}";
inline constexpr const char* kShippedInterstitialOrder =
    "{\n  \"default\": \"a2,a1,f1,f2,u\",\n  \"tr\": \"f2,f1,u,a1,a2\",\n  \"br\": \"a2,a1,u,f2,f1\",\n"
    "  \"cn\": \"u,f2,a1,a2,f1\",\n  \"local\": \"\"\n}";
inline constexpr const char* kShippedRewardedVideoOrder =
    "{\n  \"default\": \"f2,u,f1,a1,a2\",\n  \"tr\": \"f2,u,f1,a1,a2,a3,f3\",\n"
    "  \"br\": \"f2,u,f1,a1,a2,a3,f3\",\n  \"cn\": \"u,f2,a1,a2,f1\",\n  \"local\": \"\"\n}";

/// The module's switches and the documents it falls back on, one set per engine; the documents start
/// as the shipped ones (tests replace them).
struct AdsRemoteSettings {
    bool EnableFirebase = true;
    bool EnableNewInterstitialRuler = true;
    bool EnableLevelRemoteConfig = true;
    int default_interstitial_start_level = 3;
    int default_interstitial_start_interval = 15;
    std::string local_interstitial_ruler_str = kShippedInterstitialRuler;
    std::string local_banner_order_str = kShippedBannerOrder;
    std::string local_interstitial_order_str = kShippedInterstitialOrder;
    std::string local_rewarded_video_order_str = kShippedRewardedVideoOrder;
};

/// What the module learned in this run.
struct AdsRemoteRunState {
    bool isFirebaseInitialized = false;
    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
    std::optional<std::vector<int>> StageListA;
    std::optional<std::vector<int>> StageListB;
    std::string rulerSource = "local";
    std::set<std::string> reported;  // warnings already written
};

class AdsRemoteConfig {
public:
    static constexpr const char* local = "local";  ///< member whose presence marks the built-in document
    static constexpr const char* ad_banner = "ad_banner";  ///< key of the banner order document
    static constexpr const char* ad_inter = "ad_inter";    ///< key of the interstitial order document
    static constexpr const char* ad_config =
        "ad_config";  ///< key of the rewarded order document for placements without one
    static constexpr const char* ad_inter_country =
        "ad_inter_country";  ///< key of the interstitial ruler document
    static constexpr const char* config_level_a = "config_level_a";
    static constexpr const char* config_level_b = "config_level_b";
    /// Order string of a document without the country and "default", or one that cannot be read.
    static constexpr const char* default_config = "a1,a2,f1,f2,u";

    /// The service is ready: its in-app defaults are registered. Turns true once per run.
    static constexpr EngineField<&AdsRemoteRunState::isFirebaseInitialized> isFirebaseInitialized{};
    static constexpr EngineField<&AdsRemoteRunState::dependencyStatus> dependencyStatus{};
    /// Whether the service is started at all.
    static constexpr EngineField<&AdsRemoteSettings::EnableFirebase> EnableFirebase{};
    /// Pacing uses this module's ruler (else the analytics values).
    static constexpr EngineField<&AdsRemoteSettings::EnableNewInterstitialRuler> EnableNewInterstitialRuler{};

    static constexpr EngineField<&AdsRemoteSettings::local_interstitial_ruler_str>
        local_interstitial_ruler_str{};
    static constexpr EngineField<&AdsRemoteSettings::default_interstitial_start_level>
        default_interstitial_start_level{};  ///< 3
    static constexpr EngineField<&AdsRemoteSettings::default_interstitial_start_interval>
        default_interstitial_start_interval{};  ///< 15 (seconds)
    static constexpr EngineField<&AdsRemoteSettings::local_banner_order_str> local_banner_order_str{};
    static constexpr EngineField<&AdsRemoteSettings::local_interstitial_order_str>
        local_interstitial_order_str{};
    static constexpr EngineField<&AdsRemoteSettings::local_rewarded_video_order_str>
        local_rewarded_video_order_str{};
    /// Remote key per placement, in this order.
    static const std::vector<std::pair<AdPlacement, std::string>>& ad_config_keys();

    static constexpr EngineField<&AdsRemoteSettings::EnableLevelRemoteConfig> EnableLevelRemoteConfig{};
    static constexpr EngineField<&AdsRemoteRunState::StageListA> StageListA{};
    static constexpr EngineField<&AdsRemoteRunState::StageListB> StageListB{};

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
    static const std::string& LastRulerSource();

    /// One warning in the debug log per distinct text and run (bad remote documents).
    static void Warn(const std::string& problem);

private:
    static std::string GetConfigStr(const std::string& key, const std::string& document,
                                    AdPlacement placement);
    static void ConfigGetEvent(bool remote, AdPlacement placement);
    static std::string GetISOCode();
    static std::string Document(const std::string& key, const std::string& builtIn);
};

}  // namespace pw
