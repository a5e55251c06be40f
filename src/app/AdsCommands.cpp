/*
 * Answers console requests about ads from the live facade, the AdsRemoteConfig settings and the
 * engine's remote configuration. `ads show` only starts a request and returns its id; when the
 * facade calls back, the outcome goes into a Results list shared with `ads state`, and the caller
 * matches the two by id. Commands that need the facade get it through Facade, which throws when
 * there is none.
 */
#include "app/AdsCommands.h"

#include <deque>
#include <memory>

#include "ads/Ads.h"
#include "ads/AdsRemoteConfig.h"
#include "ads/Logger.h"
#include "app/Console.h"
#include "app/GameConsoleHost.h"
#include "platform/core/Engine.h"
#include "platform/sdk/RemoteConfig.h"

namespace pw {
namespace {

using Json = nlohmann::ordered_json;

// Throws instead of returning null, so callers use the reference without a check. It is asked
// again in each command, because the facade may not exist yet when the commands are registered.
Ads& Facade() {
    if (!Ads::Instance) throw CommandFailure("the game has no ad facade");
    return *Ads::Instance;
}

Json Entries(const AdList& list) {
    Json out = Json::array();
    for (const AdShow& e : list)
        out.push_back({{"adapter", ToString(e.adBase->Advertiser())}, {"unit", e.IdIdx}});
    return out;
}

// A value outside the three cases also reads as "pending".
const char* FetchStatus(LastFetchStatus s) {
    switch (s) {
        case LastFetchStatus::Success:
            return "success";
        case LastFetchStatus::Failure:
            return "failure";
        case LastFetchStatus::Pending:
            return "pending";
    }
    return "pending";
}

// Answers of `ads show` requests, newest last, kept for `ads state`.
struct Results {
    // The 17th answer pushes out the oldest, so an early request's outcome can be gone from the
    // state once many others have been answered.
    static constexpr size_t kKeep = 16;
    std::deque<Json> list;
    // Id of the next request, counting up from 1. A request refused for its format or placement
    // has already used up its id, so gaps in the results are normal.
    int next = 1;
};

Json State(const Results& results) {
    Ads& ads = Facade();
    Json adapters = Json::array();
    for (const auto& a : ads.adapters()) adapters.push_back(ToString(a->Advertiser()));
    Json rewarded = Json::object();
    for (const auto& [placement, list] : ads.rewardedVideoAds())
        rewarded[std::string(ToString(placement))] = Entries(*list);
    Json tasks = Json::array();
    for (const AdTaskRef& t : ads.tasks()) {
        // Stays null for a task that has no current entry; the task itself is still listed.
        Json entry = nullptr;
        if (t->Current)
            entry = {{"index", t->CurrentAdIdx},
                     {"adapter", ToString(t->Current->adBase->Advertiser())},
                     {"unit", t->Current->IdIdx}};
        tasks.push_back({{"type", ToString(t->AdType)},
                         {"placement", ToString(t->Placement)},
                         {"entry", entry},
                         {"finished", t->IsFinished()}});
    }
    // GetInterstitialConfig fills these in by reference. A ruler of 0 is shown as "time" and every
    // other value as "level".
    int ruler = 0, start = 0, interval = 0, levels = 0;
    ads.GetInterstitialConfig(ruler, start, interval, levels);
    const RemoteConfig& rc = Engine::Get().remoteConfig();
    return {{"adapters", adapters},
            {"lists",
             {{"banner", Entries(ads.bannerAds())},
              {"interstitial", Entries(ads.interstitialAds())},
              {"rewarded", rewarded},
              {"admob", Entries(ads.admobAds())}}},
            {"tasks", tasks},
            {"ruler",
             {{"kind", ruler == 0 ? "time" : "level"},
              {"startLevel", start},
              {"interval", interval},
              {"levelInterval", levels},
              {"source", AdsRemoteConfig::EnableNewInterstitialRuler ? AdsRemoteConfig::LastRulerSource()
                                                                     : "analytics"}}},
            {"secondsSinceLastInterstitial", ads.SecondsSinceLastInterstitial()},
            {"lastInterstitialLevel", ads.lastInterstitialLevel()},
            {"LastRewardVideoLevel", ads.LastRewardVideoLevel},
            {"country", AdsRemoteConfig::Country()},
            {"remote",
             {{"ready", AdsRemoteConfig::isFirebaseInitialized.get()},
              {"source", rc.SourceName()},
              {"lastFetch", FetchStatus(rc.Info().lastFetchStatus)},
              {"failure", rc.Info().failure},
              {"values", rc.ActiveValues().size()}}},
            {"results", Json(results.list)}};
}

}  // namespace

void RegisterAdsCommands(Console& console, GameConsoleHost&) {
    // Owned jointly by the two commands and by each callback still waiting, so the list outlives
    // this function and a late answer has somewhere to go.
    auto results = std::make_shared<Results>();
    CommandTable& ads = console.Group("ads");
    ads.Add({"state", 0, 0, "ads state",
             [results](const CommandArgs&) { return CommandResult::Ok(State(*results)); }});
    ads.Add(
        {"show", 1, 2, "ads show banner|interstitial|rewarded [PLACEMENT]", [results](const CommandArgs& a) {
             Ads& facade = Facade();
             const int id = results->next++;
             // Runs when the facade answers, so the list is in order of answers, which may differ
             // from the order of ids. Everything it needs is captured by value, since the command
             // has usually returned by then.
             auto record = [results, id](bool succ, bool rewarded, Advertiser ad) {
                 results->list.push_back(
                     {{"request", id}, {"isReqSucc", succ}, {"isRewarded", rewarded}, {"ad", ToString(ad)}});
                 if (results->list.size() > Results::kKeep) results->list.pop_front();
             };
             const std::string& format = a[0];
             if (format == "banner" && a.size() == 1) {
                 facade.ShowBanner(record);
             } else if (format == "interstitial" && a.size() == 1) {
                 facade.ShowInterstitial(record);
             } else if (format == "rewarded") {
                 // Only the rewarded format takes a second argument, and without one the placement
                 // is Coin. "ads show banner Coin" matches no branch and gets the usage text.
                 const std::string name = a.size() > 1 ? a[1] : "Coin";
                 const auto placement = PlacementFromName(name);
                 if (!placement)
                     return CommandResult::Fail(
                         "PLACEMENT must be a placement name (Coin, CoinSkin, ShopSkin, "
                         "ShopCoin, Retry, SkipReward, Revive), not '" +
                         name + "'");
                 facade.ShowRewardedVideo(record, *placement);
             } else {
                 return CommandResult::Fail("usage: ads show banner|interstitial|rewarded [PLACEMENT]");
             }
             // Ok means that the request was handed to the facade, not that an ad was shown; the
             // outcome appears in the results under this id.
             return CommandResult::Ok({{"request", id}});
         }});
    ads.Add({"log", 1, 1, "ads log on|off", [](const CommandArgs& a) {
                 if (a[0] != "on" && a[0] != "off")
                     return CommandResult::Fail("say on or off, not '" + a[0] + "'");
                 Logger::Enable = a[0] == "on";
                 return CommandResult::Ok({{"log", Logger::Enable.get()}});
             }});
    ads.Add({"pacing", 1, 1, "ads pacing LEVEL (1 to 1000000)", [](const CommandArgs& a) {
                 // The range from 1 to 1000000 fits in an int, which the cast below relies on.
                 const long level = a.Int(0, "LEVEL", 1, 1000000);
                 return CommandResult::Ok(
                     {{"level", level}, {"canPlay", Facade().CanPlayInterstitial(static_cast<int>(level))}});
             }});
}

}  // namespace pw
