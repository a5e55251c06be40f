/*
 * Shows the analytics queue and the remote values through the console, and plays the app's move to
 * and from the background. Both reports are built afresh from the engine and GAWrapper at each
 * call, so they show the values of that moment.
 */
#include "app/AnalyticsCommands.h"

#include "analytics/GAWrapper.h"
#include "app/Console.h"
#include "app/GameConsoleHost.h"
#include "platform/core/Engine.h"
#include "platform/sdk/AnalyticsQueue.h"
#include "platform/sdk/AnalyticsSdk.h"

namespace pw {
namespace {

using Json = nlohmann::ordered_json;

Json Queue() {
    const AnalyticsSdk& sdk = Engine::Get().analytics();
    Json j{{"session", sdk.session()}};
    // Without a queue only the session is reported; the other keys are left out instead of being
    // set to zero.
    if (const AnalyticsQueue* q = sdk.queue()) {
        j["size"] = q->Size();
        j["capacity"] = q->capacity();
        j["dropped"] = q->Dropped();
        j["persistent"] = q->IsPersistent();
    }
    return j;
}

Json Remote() {
    Json values{{"show_ad", GAWrapper::ShowAd()},
                {"in_ruler", GAWrapper::InterstitialRuler()},
                {"in_startlv", GAWrapper::InterstitialStartLevel()},
                {"in_interval", GAWrapper::InterstitialInterval()},
                {"in_played", GAWrapper::InterstitialLevel()},
                {"banner", GAWrapper::IsShowUIBanner()},
                {"in_order", GAWrapper::InterstitialOrderRuler()},
                {"revive_ruler", GAWrapper::revive_ruler()}};
    // Without an instance the last field is null, which keeps "not known" apart from a stored
    // value.
    const GAWrapper* ga = GAWrapper::Instance;
    return {{"ready", Engine::Get().analytics().IsRemoteConfigsReady()},
            {"values", values},
            {"lastLevelAB_A", ga ? Json(ga->IsLastRemoteABTest_A.Value()) : Json(nullptr)}};
}

}  // namespace

void RegisterAnalyticsCommands(Console& console, GameConsoleHost& host) {
    CommandTable& group = console.Group("analytics");
    group.Add(
        {"queue", 0, 0, "analytics queue", [](const CommandArgs&) { return CommandResult::Ok(Queue()); }});
    group.Add(
        {"remote", 0, 0, "analytics remote", [](const CommandArgs&) { return CommandResult::Ok(Remote()); }});
    // The two commands differ only in the captured flag. The host is captured by reference, so it
    // must outlive the command table.
    for (const bool background : {true, false}) {
        const char* name = background ? "background" : "foreground";
        group.Add({name, 0, 0, std::string("analytics ") + name, [&host, background](const CommandArgs&) {
                       Engine::Get().SetApplicationPaused(background);
                       // One frame runs before the answer, so the next command already sees what
                       // that frame did with the new state.
                       host.Frame();
                       return CommandResult::Ok({{"paused", background}});
                   }});
    }
}

}  // namespace pw
