// The console's `ads` group: the state of the ad layer and requests made through it.
#include "app/AdsCommands.h"

#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "app/Console.h"
#include "app/GameConsoleHost.h"

namespace pw {
namespace {

using Json = nlohmann::ordered_json;
using test::FakeAdNetwork;

// Drives the `ads` console commands against a fake ad network and checks the JSON they answer
// with. The constructor builds the fake and registers the commands; a test sets how the fake
// behaves, sends lines through Run and reads the parsed reply. Frames pass only when a command
// such as `frames 2` makes the host step the engine.
class AdsCommandsTest : public test::AdsFixture {
protected:
    AdsCommandsTest() {
        // MakeFakeAds reports the networks it made through this list; at(0) throws if there is
        // none.
        std::vector<FakeAdNetwork*> made;
        test::MakeFakeAds({Advertiser::AdMob}, {AdPlacement::Coin}, &made);
        admob = made.at(0);
        RegisterAdsCommands(console, host);
    }
    Json Run(const std::string& line) { return Json::parse(console.Execute(line)); }

    FakeAdNetwork* admob = nullptr;
    GameConsoleHost host{[this] { engine.Step(); }};
    // Declared after host because it is built from it, and members are constructed in declaration
    // order.
    Console console{host};
};

TEST_F(AdsCommandsTest, StateShowsListsTasksRulerAndTheAnswersOfRequests) {
    admob->interstitial = FakeAdNetwork::Mode::Serve;
    admob->rewarded = FakeAdNetwork::Mode::Hang;
    EXPECT_EQ(Run("ads show interstitial")["request"], 1);
    EXPECT_EQ(Run("ads show rewarded Coin")["request"], 2);
    // Two frames let the served interstitial finish and reach `results`, while the hanging video
    // stays in `tasks`.
    Run("frames 2");

    const Json s = Run("ads state");
    ASSERT_TRUE(s["ok"].get<bool>()) << s.dump();
    EXPECT_EQ(s["adapters"], Json::parse(R"(["AdMob"])"));
    EXPECT_EQ(s["lists"]["interstitial"], Json::parse(R"([{"adapter":"AdMob","unit":0}])"));
    EXPECT_EQ(s["lists"]["rewarded"]["Coin"], Json::parse(R"([{"adapter":"AdMob","unit":0}])"));
    // Asserted, not just expected, because the next lines index element 0.
    ASSERT_EQ(s["tasks"].size(), 1u) << "the hanging rewarded video";
    EXPECT_EQ(s["tasks"][0]["placement"], "Coin");
    EXPECT_EQ(s["tasks"][0]["entry"]["adapter"], "AdMob");
    EXPECT_EQ(s["ruler"]["startLevel"], 3);
    EXPECT_EQ(s["ruler"]["interval"], 15);
    EXPECT_EQ(s["country"], "de");
    EXPECT_EQ(s["results"],
              Json::parse(R"([{"request":1,"isReqSucc":true,"isRewarded":false,"ad":"AdMob"}])"));
    EXPECT_EQ(s["remote"]["ready"], false);
}

TEST_F(AdsCommandsTest, BadRequestsNameWhatIsWrong) {
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"ads show rewarded Nope", "ads show: PLACEMENT must be a placement name"},
        {"ads show video", "ads show: usage: ads show banner|interstitial|rewarded [PLACEMENT]"},
        {"ads pacing 0", "ads pacing: LEVEL"},
        {"ads log maybe", "ads log: say on or off, not 'maybe'"},
        {"ads", "ads: usage: ads state |"},
    };
    for (const Case& c : cases) {
        const Json a = Run(c.line);
        EXPECT_FALSE(a["ok"].get<bool>()) << c.line;
        // rfind from position 0 is a prefix test, so a case may give just the start of a message,
        // as `ads pacing: LEVEL` does.
        EXPECT_EQ(a["error"].get<std::string>().rfind(c.error, 0), 0u) << a.dump();
    }
}

}  // namespace
}  // namespace pw
