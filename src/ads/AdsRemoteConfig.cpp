/*
 * Answers which ad networks to try, in what order, and how soon an interstitial may come, from
 * JSON documents with entries per country. Init starts a chain of callbacks: dependency check,
 * defaults, fetch, activation. Until the defaults are set, isFirebaseInitialized is false and the
 * order strings come from built-in documents; afterwards the service is asked on every call, so
 * fetched values take effect without a restart. The order getters share GetConfigStr, which falls
 * back to default_config on a bad document, and such problems are reported through Warn.
 */
#include "ads/AdsRemoteConfig.h"

#include <cctype>
#include <charconv>
#include <ctime>
#include <set>

#include <nlohmann/json.hpp>

#include "ads/Ads.h"
#include "ads/Logger.h"
#include "analytics/GAWrapper.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/JsonReader.h"
#include "platform/system/Locale.h"

namespace pw {
namespace {

using Json = nlohmann::ordered_json;

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Trim(std::string_view s) {
    const size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    const size_t e = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(b, e - b + 1));
}

bool IsBlank(const std::string& s) { return Trim(s).empty(); }

// Accepts spaces around the number and a leading plus, which from_chars itself refuses: " +7 "
// gives 7. "7x" returns false although `out` already holds 7, so callers must test the result
// first.
bool ParseInt(const std::string& text, int& out) {
    const std::string t = Trim(text);
    const char* b = t.data();
    if (!t.empty() && t[0] == '+') ++b;
    auto [end, ec] = std::from_chars(b, t.data() + t.size(), out);
    return !t.empty() && ec == std::errc() && end == t.data() + t.size();
}

std::string FormatTime(std::chrono::system_clock::time_point t) {
    const std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

RemoteConfig& Service() { return Engine::Get().remoteConfig(); }

AdsRemoteRunState& Run() { return Engine::Get().Own<AdsRemoteRunState>(); }

std::set<std::string>& Reported() { return Run().reported; }

}  // namespace

const std::string& AdsRemoteConfig::LastRulerSource() { return Run().rulerSource; }

// A placement missing here uses the shared ad_config document, see GetRemoteConfigKey. A rewarded
// key added here also gets the built-in rewarded document as its default in Init.
const std::vector<std::pair<AdPlacement, std::string>>& AdsRemoteConfig::ad_config_keys() {
    static const std::vector<std::pair<AdPlacement, std::string>> keys{
        {AdPlacement::Banner, "ad_banner"},      {AdPlacement::Interstitial, "ad_inter"},
        {AdPlacement::SkipReward, "ad_skip"},    {AdPlacement::Revive, "ad_revival"},
        {AdPlacement::Coin, "ad_mcoin"},         {AdPlacement::CoinSkin, "ad_gold_skin"},
        {AdPlacement::ShopSkin, "ad_shop_skin"}, {AdPlacement::ShopCoin, "ad_shop_gold"},
        {AdPlacement::Retry, "ad_retry"},
    };
    return keys;
}

void AdsRemoteConfig::Warn(const std::string& problem) {
    // insert tells whether the text is new, so each distinct problem is logged once between two
    // calls of Init. GetConfigStr runs at each refresh of an order list and would otherwise repeat
    // itself.
    if (Reported().insert(problem).second) Log().warn("ads: {}", problem);
}

// ---- start-up --------------------------------------------------------------------------------

void AdsRemoteConfig::Init() {
    // Everything is put back first, so a second Init starts from the built-in documents again and
    // may repeat earlier warnings.
    isFirebaseInitialized = false;
    dependencyStatus = DependencyStatus::UnavailableOther;
    Run().rulerSource = "local";
    Reported().clear();
    if (!EnableFirebase) return;

    // Each step is started from the callback of the one before it, because the service must be
    // usable before it takes defaults, and the defaults must be in place before the fetch.
    Service().CheckAndFixDependenciesAsync([](DependencyStatus status) {
        dependencyStatus = status;
        if (status != DependencyStatus::Available) {
            Logger::LogError(std::string("Could not resolve all Firebase dependencies: ") +
                             DependencyStatusName(status));
            Warn(std::string("the remote configuration is unavailable (") + DependencyStatusName(status) +
                 "); built-in ad documents for this run");
            return;
        }
        std::vector<std::pair<std::string, std::string>> defaults{
            {ad_banner, local_banner_order_str},
            {ad_inter, local_interstitial_order_str},
            {ad_config, local_rewarded_video_order_str},
            {ad_inter_country, local_interstitial_ruler_str},
        };
        for (const auto& [placement, key] : ad_config_keys())
            if (key != ad_banner && key != ad_inter && key != ad_config)
                defaults.emplace_back(key, local_rewarded_video_order_str);
        Service().SetDefaultsAsync(std::move(defaults), [](TaskOutcome) {
            Logger::Log("RemoteConfig configured and ready!");
            // From here on Document asks the service. The fetch has not finished yet, so until
            // activation the answer can still be a default set above.
            isFirebaseInitialized = true;
            FetchDataAsync();
        });
        Service().LogEvent("[vq]init ads");
    });
}

void AdsRemoteConfig::FetchDataAsync() {
    Logger::Log("Fetching data...");
    Service().FetchAsync([](TaskOutcome outcome) {
        if (outcome == TaskOutcome::Canceled)
            Logger::Log("Fetch canceled.");
        else if (outcome == TaskOutcome::Faulted)
            Logger::Log("Fetch encountered an error.");
        else
            Logger::Log("Fetch completed successfully!");
        RemoteConfig& rc = Service();
        const ConfigInfo& info = rc.Info();
        switch (info.lastFetchStatus) {
            case LastFetchStatus::Success:
                // Fetched values reach GetString only after activation. The order lists pick them
                // up at a later show request, when Ads reads its strings again.
                rc.ActivateAsync();
                Logger::Log(fmt::format("Remote data loaded and ready (last fetch time {0}).",
                                        FormatTime(std::chrono::system_clock::now())));
                break;
            case LastFetchStatus::Failure:
                if (info.lastFetchFailureReason == FetchFailureReason::Throttled)
                    Logger::Log("Fetch throttled until " + FormatTime(info.throttledEndTime));
                else if (info.lastFetchFailureReason == FetchFailureReason::Error)
                    Logger::Log("Fetch failed for unknown reason");
                break;
            case LastFetchStatus::Pending:
                Logger::Log("Latest Fetch call still pending.");
                break;
        }
    });
}

// ---- order strings ---------------------------------------------------------------------------

std::string AdsRemoteConfig::GetISOCode() {
    const std::string region = Locale::Region();
    return IsBlank(region) ? "unknown" : region;
}

std::string AdsRemoteConfig::Country() {
    // Lower case because document members are matched exactly: region "US" looks up "us". A blank
    // region becomes "unknown", which leads to the default member unless the document lists that
    // name.
    std::string country = Lower(GetISOCode());
    Logger::Log("country: " + country);
    return country;
}

std::string AdsRemoteConfig::Document(const std::string& key, const std::string& builtIn) {
    return isFirebaseInitialized ? Service().GetString(key) : builtIn;
}

std::string AdsRemoteConfig::GetBannerOrder() {
    return GetConfigStr(ad_banner, Document(ad_banner, local_banner_order_str), AdPlacement::Banner);
}

std::string AdsRemoteConfig::GetInterstitialOrder() {
    return GetConfigStr(ad_inter, Document(ad_inter, local_interstitial_order_str),
                        AdPlacement::Interstitial);
}

std::string AdsRemoteConfig::GetRewardedVideoOrder(AdPlacement placement) {
    const std::string key = GetRemoteConfigKey(placement);
    return GetConfigStr(key, Document(key, local_rewarded_video_order_str), placement);
}

std::string AdsRemoteConfig::GetRemoteConfigKey(AdPlacement placement) {
    for (const auto& [p, key] : ad_config_keys())
        if (p == placement) return key;
    return ad_config;
}

std::string AdsRemoteConfig::GetConfigStr(const std::string& key, const std::string& document,
                                          AdPlacement placement) {
    const std::string country = Country();
    auto fallBack = [&](const std::string& problem) {
        Logger::LogError(problem);
        Warn(fmt::format("{}: {}; using \"{}\"", key, problem, default_config));
        ConfigGetEvent(false, placement);
        return default_config;
    };
    const Result<Json> parsed = TryParseJson(document, "the document");
    if (!parsed) return fallBack(parsed.error);
    const Json& doc = *parsed;
    if (!doc.is_object())
        return fallBack(std::string("the document is a JSON ") + doc.type_name() + ", not an object");
    // The member named by `local` marks a document as local, whoever delivered it: the service too
    // can answer with a built-in default from Init.
    ConfigGetEvent(!doc.contains(local), placement);

    // For {"us":"a1,f1","default":"a1"}, region US gets "a1,f1" and region DE gets "a1". With
    // neither member, default_config is used without a warning.
    const char* member = doc.contains(country)     ? country.c_str()
                         : doc.contains("default") ? "default"
                                                   : nullptr;
    if (!member) {
        ConfigGetEvent(false, placement);
        return default_config;
    }
    const Json& value = doc.at(member);
    if (!value.is_string())
        return fallBack(
            fmt::format("member \"{}\" is a JSON {}, not an order string", member, value.type_name()));
    std::string order = value.get<std::string>();
    if (order.size() > kMaxOrderLength)
        return fallBack(fmt::format("member \"{}\" is {} characters long (at most {})", member, order.size(),
                                    kMaxOrderLength));
    // The blank string is still returned: the Sort methods of Ads skip it, which is what keeps the
    // current list.
    if (IsBlank(order))
        Warn(fmt::format("{}: member \"{}\" is an empty order string; the current list stays", key, member));
    return order;
}

void AdsRemoteConfig::ConfigGetEvent(bool remote, AdPlacement placement) {
    // The service gets events only once it is set up, and the analytics event goes out only in
    // debug mode; the log line is written each time.
    if (isFirebaseInitialized) Service().LogEvent(remote ? "remote ad config" : "local ad config");
    if (Ads::DEBUG && GAWrapper::Inited())
        GAWrapper::NewDesignEvent(
            fmt::format("ads:config:{}:{}", remote ? "remote" : "local", ToString(placement)));
    Logger::Log(remote ? "got remote config" : "got local config");
}

// ---- interstitial ruler ----------------------------------------------------------------------

void AdsRemoteConfig::GetInterstitialRuler(int& startLevel, int& interval) {
    // The defaults are written first, so each early return below leaves a usable pair and source.
    startLevel = default_interstitial_start_level;
    interval = default_interstitial_start_interval;
    Run().rulerSource = "default";
    if (!isFirebaseInitialized) {
        Logger::Log("isFirebaseInitialized: no");
        return;
    }
    const std::string document = Service().GetString(ad_inter_country);
    const std::string country = Country();

    std::string countryRuler, defaultRuler;
    bool failed = false;
    const Result<Json> doc = TryParseJson(document, "the document");
    if (!doc || !doc->is_object()) {
        failed = true;
        Logger::LogError("ruler document is not a JSON object");
        Warn(std::string(ad_inter_country) +
             ": the document is not a JSON object; the default ruler applies");
    } else {
        // Members map a ruler to its countries: with {"3|60":["us"],"5|90":["default"]}, "us"
        // takes 3|60 and "de" takes 5|90. If a country is listed twice, the later member wins.
        // ordered_json keeps the written order, on which this and the early stop depend.
        for (auto it = doc->begin(); it != doc->end() && !failed; ++it) {
            if (!it->is_array()) {
                // As a reader that stops at the bad member: what was found before it stands.
                failed = true;
                Logger::LogError("ruler member is not an array: " + it.key());
                Warn(fmt::format("{}: member \"{}\" is a JSON {}, not an array of countries",
                                 ad_inter_country, it.key(), it->type_name()));
                break;
            }
            for (const Json& e : *it) {
                if (!e.is_string()) continue;
                const std::string text = e.get<std::string>();
                if (text == country) countryRuler = it.key();
                if (text == "default") defaultRuler = it.key();
            }
        }
    }
    std::string ruler = countryRuler;
    // After a bad member the default ruler is not used even if it was found, but a country ruler
    // found before the bad member still counts.
    if (IsBlank(ruler) && !failed) ruler = defaultRuler;
    if (IsBlank(ruler)) {
        Logger::Log("ruler:null");
        return;
    }
    const std::string trimmed = Trim(ruler);
    const size_t bar = trimmed.find('|');
    int level = 0, seconds = 0;
    // "3|60" gives 3 and 60, and spaces around either number are allowed. Text without a bar fails
    // here, and anything after a second bar is ignored, so "3|60|x" also reads as 3 and 60.
    bool ok = bar != std::string::npos && ParseInt(trimmed.substr(0, bar), level);
    if (ok) {
        const std::string rest = trimmed.substr(bar + 1);
        ok = ParseInt(rest.substr(0, rest.find('|')), seconds);
    }
    // Nothing but the defaults has been written to the outputs yet, so the warning names the
    // values that stay in force.
    if (!ok || level < 0 || seconds < 0) {
        Logger::LogError("bad ruler: " + ruler);
        Warn(fmt::format(
            "{}: ruler \"{}\" is not START|SECONDS with two whole numbers of at least 0; using {}|{}",
            ad_inter_country, ruler, startLevel, interval));
        return;
    }
    startLevel = level;
    interval = seconds;
    // `doc` can be dereferenced here, because a ruler that is not blank was found in a parsed
    // object.
    Run().rulerSource = doc->contains(local) ? "local" : "server";
}

// ---- level lists -----------------------------------------------------------------------------

bool AdsRemoteConfig::CanGetLevelRemoteConfig() {
    if (!EnableLevelRemoteConfig) return false;
    // Refills one list from its key. While the service is not ready or the value is blank, the
    // list keeps what an earlier call gave it.
    auto update = [](const std::string& key, std::optional<std::vector<int>>& list) {
        if (!isFirebaseInitialized) return;
        const std::string value = Service().GetString(key);
        if (IsBlank(value)) return;
        if (!list) list.emplace();
        list->clear();
        size_t start = 0;
        while (start <= value.size()) {
            const size_t bar = value.find('|', start);
            const std::string part =
                value.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
            // Parts that are not numbers are left out: "4|x|7" gives 4 and 7. A value without a
            // single number leaves an empty list, which makes the result false.
            if (int n = 0; ParseInt(part, n)) list->push_back(n);
            if (bar == std::string::npos) break;
            start = bar + 1;
        }
    };
    update(config_level_a, StageListA);
    update(config_level_b, StageListB);
    return StageListA && !StageListA->empty() && StageListB && !StageListB->empty();
}

}  // namespace pw
