// What every network adapter does over the simulated networks: preloads after start-up, loads
// again after every show, passes a task on when nothing is loaded, hands the reward flag on only
// when it was earned, and reports its funnel to analytics; and how a request fails over across the
// three networks in order.
#include <gtest/gtest.h>

#include "ads/AdNetworksFixture.h"
#include "ads/BannerAd.h"
#include "analytics/GAWrapper.h"
#include "platform/sdk/AnalyticsSdkStandIn.h"

namespace pw {
namespace {

// Ties an adapter kind to the simulated network behind it and to its entry in the order strings.
struct Network {
    Advertiser kind;
    SimNetwork sim;
    const char* code;  // order-string letter
};
constexpr Network kNetworks[] = {
    {Advertiser::AdMob, SimNetwork::AdMob, "a1"},
    {Advertiser::FBAd, SimNetwork::Audience, "f1"},
    {Advertiser::UnityAd, SimNetwork::Unity, "u1"},
};

// Lets a test run the same scenario for one network after another: BuildOnly sets up the facade,
// the test drives it through simulated time, and TearDownAds clears the way for the next build.
class AdNetworkAdapterTest : public test::AdNetworksFixture {
protected:
    // The facade with one network, every format ordered to it.
    void BuildOnly(const Network& n, const std::function<void()>& setup = {}) {
        // All three orders are set before Build, so an order left by an earlier build cannot bring
        // in another network.
        AdsRemoteConfig::local_banner_order_str = Everywhere(n.code);
        AdsRemoteConfig::local_interstitial_order_str = Everywhere(n.code);
        AdsRemoteConfig::local_rewarded_video_order_str = Everywhere(n.code);
        Build({n.kind}, setup);
    }
    // Needs a finished BuildOnly, because front() on an empty list is undefined.
    AdBase& Only() { return *ads->adapters().front(); }
    void TearDownAds() {
        // Destroy just marks the object; the flush removes the facade before the next one is
        // built. Clearing the outcomes lets the next case count from zero.
        Destroy(&ads->gameObject());
        engine.FlushDestroyed();
        outcomes.clear();
    }
};

// Plays two rounds of an interstitial followed by a rewarded video on each network. The second
// round can succeed only if the first round's shows were followed by fresh loads.
TEST_F(AdNetworkAdapterTest, PreloadsAfterStartUpAndLoadsAgainAfterEveryShow) {
    for (const Network& n : kNetworks) {
        SCOPED_TRACE(n.code);
        BuildOnly(n);
        // Checked before any simulated time passes, so the later true shows that the preload
        // happened in between.
        EXPECT_FALSE(Only().IsRewardedVideoReady(AdPlacement::Coin));
        Seconds(4);  // start-up waits 1 to 2.5 s before the rewarded preloads
        EXPECT_TRUE(Only().IsRewardedVideoReady(AdPlacement::Coin));
        for (size_t round = 0; round < 2; ++round) {
            ads->ShowInterstitial(Record());
            Seconds(3);  // a 2 s ad, then its reload
            ads->ShowRewardedVideo(Record(), AdPlacement::Coin);
            Seconds(3);
            // Outcomes pile up over the rounds: after the second there are 4, with its
            // interstitial at index 2 and its rewarded video at index 3. Asserting the count first
            // keeps the indexing below in range.
            ASSERT_EQ(outcomes.size(), 2u * (round + 1));
            EXPECT_TRUE(outcomes[2 * round].succ) << "interstitial, round " << round;
            EXPECT_EQ(outcomes[2 * round].ad, n.kind);
            EXPECT_TRUE(outcomes[2 * round + 1].succ) << "rewarded, round " << round;
            EXPECT_TRUE(Only().IsRewardedVideoReady(AdPlacement::Coin)) << "loaded again after the show";
        }
        TearDownAds();
    }
}

// With nothing to fill any format, both callers still get an answer, an unsuccessful one, and no
// ad is left on screen.
TEST_F(AdNetworkAdapterTest, AShowWithNothingLoadedPassesTheTaskOnAtOnce) {
    for (const Network& n : kNetworks) {
        SCOPED_TRACE(n.code);
        // Passed as setup to the build instead of being set after it, so that no preload can fill
        // first and leave an ad loaded.
        BuildOnly(n, [this] { SetAll("fill", "0"); });
        Seconds(4);
        EXPECT_FALSE(Only().IsRewardedVideoReady(AdPlacement::Coin));
        ads->ShowInterstitial(Record());
        ads->ShowRewardedVideo(Record(), AdPlacement::Coin);
        // Counted in frames instead of seconds, which is what holds the answer to "at once".
        engine.Frames(4);  // ask, pass on, list exhausted, callback
        ASSERT_EQ(outcomes.size(), 2u);
        for (const auto& o : outcomes) EXPECT_FALSE(o.succ);
        EXPECT_FALSE(sim->ScreenAd());
        TearDownAds();
    }
}

// Success and reward are separate flags: a viewer who closes the video early gives succ true and
// rewarded false, while one who watches to the end gives true for both.
TEST_F(AdNetworkAdapterTest, TheRewardReachesTheCallerOnlyWhenEarned) {
    struct Case {
        const char* viewer;
        bool rewarded;
    } cases[] = {{"end", true}, {"close", false}};
    for (const Network& n : kNetworks) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(n.code) + " " + c.viewer);
            BuildOnly(n);
            Set(n.sim, SimFormat::Rewarded, "viewer", c.viewer);
            Seconds(4);
            ads->ShowRewardedVideo(Record(), AdPlacement::Coin);
            Seconds(3);
            ASSERT_EQ(outcomes.size(), 1u);
            EXPECT_TRUE(outcomes[0].succ);
            EXPECT_EQ(outcomes[0].rewarded, c.rewarded);
            EXPECT_EQ(outcomes[0].ad, n.kind);
            TearDownAds();
        }
    }
}

// Each case empties some networks and names the one expected in the outcome. In the second, f1 has
// no ad, so the request moves on to u1 and UnityAd is reported. With all three empty, succ is
// false and the outcome names AdMob, the last in that order.
TEST_F(AdNetworkAdapterTest, FailsOverAcrossTheThreeNetworksInOrder) {
    struct Case {
        const char* order;
        std::vector<SimNetwork> empty;  // networks that fill nothing
        bool succ;
        Advertiser served;
    } cases[] = {
        {"f1,u1,a1", {}, true, Advertiser::FBAd},
        {"f1,u1,a1", {SimNetwork::Audience}, true, Advertiser::UnityAd},
        {"f1,u1,a1", {SimNetwork::Audience, SimNetwork::Unity}, true, Advertiser::AdMob},
        {"u1,a1,f1", {SimNetwork::Unity}, true, Advertiser::AdMob},
        {"f1,u1,a1", {SimNetwork::Audience, SimNetwork::Unity, SimNetwork::AdMob}, false, Advertiser::AdMob},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.order) + " without " + std::to_string(c.empty.size()));
        // Switched off so that the order string decides which network is asked first.
        Ads::InterBidding = false;
        AdsRemoteConfig::local_interstitial_order_str = Everywhere(c.order);
        Build({Advertiser::AdMob, Advertiser::FBAd, Advertiser::UnityAd}, [&] {
            // Empties just the interstitials of the listed networks, the one format this test
            // shows.
            for (SimNetwork n : c.empty) Set(n, SimFormat::Interstitial, "fill", "0");
        });
        Seconds(1);
        ads->ShowInterstitial(Record());
        Seconds(3);
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(outcomes[0].succ, c.succ);
        EXPECT_EQ(outcomes[0].ad, c.served);
        TearDownAds();
    }
}

// Covers two ways a loaded ad can go wrong: the network reports that it could not present it, or
// it says nothing more after the show. Both must end in an unsuccessful outcome, so that a waiting
// caller can carry on.
TEST_F(AdNetworkAdapterTest, AShowThatFailsToPresentOrNeverEndsDoesNotStrandTheCaller) {
    for (const Network& n : kNetworks) {
        SCOPED_TRACE(n.code);
        BuildOnly(n);
        Seconds(4);
        // Set after the preloads have had their time, so it is the presentation that fails and not
        // the load.
        Set(n.sim, SimFormat::Interstitial, "show_fail", "1");
        ads->ShowInterstitial(Record());
        Seconds(1);
        ASSERT_EQ(outcomes.size(), 1u) << "a presentation failure passes the task on";
        EXPECT_FALSE(outcomes[0].succ);

        // Cleared first, or the second show would fail like the first and never have to wait for
        // the watchdog.
        Set(n.sim, SimFormat::Interstitial, "show_fail", "0");
        Set(n.sim, SimFormat::Interstitial, "silent", "show");
        // Gives the network time to load another interstitial after the failed show.
        Seconds(1);
        ads->ShowInterstitial(Record());
        // One second beyond the watchdog's limit, so its verdict is in before the count is
        // checked.
        Seconds(Ads::ShowWatchdogSeconds + 1);
        ASSERT_EQ(outcomes.size(), 2u) << "the facade's watchdog gives up on a show that never ends";
        EXPECT_FALSE(outcomes[1].succ);
        TearDownAds();
    }
}

}  // namespace
}  // namespace pw

namespace pw {
namespace {

// Adds recorded analytics to the simulated networks. The constructor installs the recorder and the
// wrapper before a test calls Build, so events from the facade's start-up are captured too.
class AdAnalyticsTest : public test::AdNetworksFixture {
protected:
    AdAnalyticsTest() {
        auto standIn =
            std::make_unique<AnalyticsSdkStandIn>(AnalyticsQueue::Open({}), [] { return int64_t{0}; });
        // The raw pointer is taken before ownership moves to the engine, and is valid for as long
        // as the engine keeps the object.
        sdk = standIn.get();
        engine.SetAnalytics(std::move(standIn));
        GameObject::Create("GAWrapper")->AddComponent<GAWrapper>();
    }
    // Every event since the last call, as "kind status text|text|...".
    std::vector<std::string> Sent() {
        std::vector<std::string> out;
        const auto events = sdk->queue()->Events();
        for (size_t i = m_seen; i < events.size(); ++i) {
            // Kind "ad", status "Show" and texts "a" and "b" become "ad Show a|b". An empty status
            // is dropped together with its space, as in "design inter:request".
            std::string line = events[i].kind + (events[i].status.empty() ? "" : " " + events[i].status);
            for (size_t k = 0; k < events[i].texts.size(); ++k) line += (k ? "|" : " ") + events[i].texts[k];
            out.push_back(line);
        }
        // Moves the mark past everything just returned, so the next call begins with later events.
        m_seen = events.size();
        return out;
    }
    AnalyticsSdkStandIn* sdk = nullptr;

private:
    size_t m_seen = 0;
};

// Shows an interstitial, a rewarded video and a banner in turn and calls Sent after each, so the
// events of one format are checked apart from those of the one before.
TEST_F(AdAnalyticsTest, TheAdMobAdapterReportsItsFunnelWithTheCataloguesTexts) {
    AdsRemoteConfig::local_banner_order_str = Everywhere("a1");
    AdsRemoteConfig::local_interstitial_order_str = Everywhere("a1");
    AdsRemoteConfig::local_rewarded_video_order_str = Everywhere("a1");
    Build({Advertiser::AdMob});
    Seconds(4);
    // Discards the start-up events, so the "inter:request" expected below has to come from the
    // reload after the show and not from the first preload.
    Sent();
    const std::string adapter = "com.google.ads.mediation.admob.AdMobAdapter";

    ads->ShowInterstitial(Record());
    Seconds(3);
    std::vector<std::string> sent = Sent();
    // Captures the list by reference, so it searches whichever batch was assigned last. It
    // compares whole lines and ignores their order.
    auto has = [&](const std::string& line) {
        return std::find(sent.begin(), sent.end(), line) != sent.end();
    };
    EXPECT_TRUE(has("ad Show Interstitial|admob|admob-inter"));
    EXPECT_TRUE(has("design inter:show:" + adapter));
    EXPECT_TRUE(has("design inter:request")) << "reloaded after the close";
    EXPECT_TRUE(has("design inter:filling:" + adapter));

    ads->ShowRewardedVideo(Record(), AdPlacement::Coin);
    Seconds(3);
    sent = Sent();
    EXPECT_TRUE(has("design reward:show:" + adapter));
    EXPECT_TRUE(has("ad RewardReceived RewardedVideo|admob|admob-coin"));
    EXPECT_TRUE(has("ad Show RewardedVideo|admob|admob-coin"));
    EXPECT_TRUE(has("design reward:request"));

    ads->ShowBanner(Record());
    Seconds(1);
    sent = Sent();
    EXPECT_TRUE(has("design banner:request"));
    EXPECT_TRUE(has("ad Loaded Banner|admob|admob-banner"));
    EXPECT_TRUE(has("ad Show Banner|admob|admob-banner"));
    EXPECT_TRUE(has("design banner:filling:" + adapter));
    EXPECT_TRUE(has("design banner:show:" + adapter));
    // The full-screen ads have ended by now, so the click goes to the banner, as the events below
    // confirm.
    EXPECT_TRUE(sim->ClickAd());
    Seconds(0.1f);
    sent = Sent();
    EXPECT_TRUE(has("ad Clicked Banner|admob|admob-banner"));
    EXPECT_TRUE(has("design banner:click:" + adapter));
}

// Checks the switch at two levels: no banner is visible, and no request for one was even reported.
TEST_F(AdAnalyticsTest, NoBannerIsAskedForWhenAdsAreSwitchedOffAtStart) {
    // Installed before the facade and the banner object are created, so both start with the switch
    // in place. It answers "0" for show_ad and gives no value for other keys.
    sdk->SetRemoteSource({[] { return true; },
                          [](const std::string& k) -> std::optional<std::string> {
                              if (k == "show_ad") return "0";
                              return std::nullopt;
                          }});
    Build({Advertiser::AdMob});
    GameObject::Create("BannerAd")->AddComponent<BannerAd>();
    // Well past the start-up wait of at most 2.5 s, so an absent banner is not just one that was
    // checked too early.
    Seconds(6);
    EXPECT_TRUE(sim->VisibleBanners().empty());
    for (const std::string& line : Sent()) EXPECT_NE(line, "design banner:request");
}

}  // namespace
}  // namespace pw
