/*
 * Lets console commands change the simulated ad networks and tap the ad on screen. The simulator
 * is looked up on the live Ads object at each call, so the commands can be registered before any
 * ads exist. Commands go through RequireNetworks, which throws when there is no simulator, while
 * the state section uses Networks and reports null instead.
 */
#include "app/AdSimCommands.h"

#include "ads/Ads.h"
#include "app/Console.h"
#include "app/GameConsoleHost.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/AdNetworkSim.h"

namespace pw {

namespace {

using Json = nlohmann::ordered_json;

AdNetworkSim* Networks() { return Ads::Instance ? Ads::Instance->GetComponent<AdNetworkSim>() : nullptr; }

AdNetworkSim& RequireNetworks() {
    AdNetworkSim* sim = Networks();
    if (!sim) throw CommandFailure("the ad networks are not running yet");
    return *sim;
}

CommandResult Sim(const CommandArgs& a) {
    AdNetworkSim& sim = RequireNetworks();
    const auto network = ParseNetwork(a[0]);
    if (!network) return CommandResult::Fail("unknown network '" + a[0] + "' (admob, fb, unity)");
    const auto format = ParseFormat(a[1]);
    // The format is checked before Rule is asked for it. The network is looked up with at(), so
    // each network that ParseNetwork accepts needs an entry in behaviours.
    if (!format || !sim.config().behaviours.at(*network).count(*format))
        return CommandResult::Fail(a[0] + " serves no format '" + a[1] + "'");
    // All or nothing: a bad pair changes no field.
    AdSimBehaviour changed = sim.Rule(*network, *format);
    // Pairs are applied in order to the copy. The split is at the first '=': "a=b=c" gives key "a"
    // and value "b=c", while "=5" is refused for its empty key.
    for (size_t i = 2; i < a.size(); ++i) {
        const std::string& word = a[i];
        const size_t eq = word.find('=');
        if (eq == std::string::npos || eq == 0) return CommandResult::Fail("'" + word + "' is not key=value");
        if (const Status set = AdSimConfig::Set(changed, word.substr(0, eq), word.substr(eq + 1)); !set)
            return CommandResult::Fail(set.error);
    }
    sim.Rule(*network, *format) = changed;
    return CommandResult::Ok({{"network", a[0]}, {"format", a[1]}, {"sim", AdSimConfig::ToJson(changed)}});
}

// One of the viewer's taps on the ad on screen.
ConsoleCommand Hand(const char* name, bool (AdNetworkSim::*tap)(), const char* missing) {
    // `missing` is captured as a bare pointer, so its text must outlive the command; the string
    // literals passed below do.
    return {name, 0, 0, std::string("ads ") + name, [tap, missing](const CommandArgs&) {
                AdNetworkSim& sim = RequireNetworks();
                if (!(sim.*tap)()) return CommandResult::Fail(missing);
                return CommandResult::Ok();
            }};
}

Json ScreenAdJson() {
    AdNetworkSim* sim = Networks();
    if (!sim || !sim->ScreenAd()) return nullptr;
    const SimScreenAd& ad = *sim->ScreenAd();
    return {{"network", NetworkKey(ad.network)},
            {"format", FormatKey(ad.format)},
            {"elapsed", ad.elapsed},
            {"duration", ad.duration},
            {"canClose", ad.canClose()},
            {"rewardEarned", ad.rewardEarned}};
}

}  // namespace

void RegisterAdSimCommands(Console& console, GameConsoleHost& host) {
    CommandTable& ads = console.Group("ads");
    ads.Add({"sim", 2, 64, "ads sim NETWORK FORMAT [key=value...]", Sim});
    ads.Add(Hand("close", &AdNetworkSim::CloseScreenAd, "no full-screen ad is on screen"));
    ads.Add(Hand("finish", &AdNetworkSim::FinishScreenAd, "no full-screen ad is on screen"));
    ads.Add(Hand("click", &AdNetworkSim::ClickAd, "no ad is on screen"));
    host.AddStateSection([](Json& state) {
        state["ad"] = ScreenAdJson();
        Json banner = nullptr;
        // Should several banners be visible, the last one in the list is reported.
        if (AdNetworkSim* sim = Networks())
            for (const SimBannerAd& b : sim->VisibleBanners()) banner = NetworkKey(b.network);
        state["banner"] = banner;
    });
}

}  // namespace pw
