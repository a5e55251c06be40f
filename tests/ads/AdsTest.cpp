/*
 * Exercises the ads facade from the outside, with fake networks standing in for the real adapters.
 * A test typically sets the order strings and flags, builds a facade with Make, scripts the fakes
 * that it created, sends a request with Record() as the callback, and then steps the engine. The
 * checks read what reached the fixture's outcomes and what each fake was asked. Order matters in
 * loops: a facade has to be destroyed and flushed before the next Make, because a second one
 * beside a living one removes itself.
 */
#include "ads/Ads.h"

#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "platform/core/Time.h"
#include "support/TempDir.h"

namespace pw {
namespace {

using test::FakeAdNetwork;
using Mode = FakeAdNetwork::Mode;
constexpr auto AdMob = Advertiser::AdMob;
constexpr auto FBAd = Advertiser::FBAd;
constexpr auto UnityAd = Advertiser::UnityAd;

class AdsTest : public test::AdsFixture {
protected:
    // Clears the old list first, because its pointers belong to the adapters of the previous
    // facade; the new list holds just what this build created. That is also how a test can see
    // that a facade created no adapter.
    Ads* Make(const std::vector<Advertiser>& kinds, std::vector<AdPlacement> placements = {}) {
        fakes.clear();
        return test::MakeFakeAds(kinds, std::move(placements), &fakes);
    }
    // Looks only among the fakes of the latest Make, so after Make({AdMob}) asking for FBAd throws
    // and gtest reports the exception as a failure instead of the test using a null pointer.
    FakeAdNetwork& Fake(Advertiser kind) {
        for (FakeAdNetwork* f : fakes)
            if (f->Advertiser() == kind) return *f;
        throw std::runtime_error("no fake for that network");
    }

    // One run of a caller's callback, stamped with the frame it ran in so that a test can measure
    // the delay from its request.
    struct Outcome {
        bool succ, rewarded;
        Advertiser ad;
        long frame;
    };
    // Appends on every run rather than keeping the last one, so a callback that fires twice shows
    // up as two outcomes.
    AdCallback Record() {
        return [this](bool s, bool r, Advertiser a) { outcomes.push_back({s, r, a, Time::frameCount()}); };
    }

    std::vector<FakeAdNetwork*> fakes;
    std::vector<Outcome> outcomes;
};

TEST_F(AdsTest, OrderStringsBecomeEntriesOverTheCreatedAdapters) {
    struct Case {
        // A network that is known but missing here is dropped without a warning, unlike an unknown
        // letter.
        std::vector<Advertiser> created;
        // A letter in either case names the network and the number counts units from 1, so F3
        // becomes FBAd_2. A number that is absent, zero, negative or not a number gives unit 0, as
        // a, a0, a-4 and ax show.
        const char* order;
        const char* entries;
        bool warns;  // names an unknown network
    };
    const Case cases[] = {
        {{AdMob}, "A2, a1,u", "AdMob_1", false},  // a leading blank skips the part; u was not created
        {{AdMob, FBAd}, "x1,,f", "FBAd_0", true},
        {{AdMob, FBAd, UnityAd},
         "a,a1,a0,a-4,ax,a2,F3,u7",
         "AdMob_0,AdMob_0,AdMob_0,AdMob_0,AdMob_0,AdMob_1,FBAd_2,UnityAd_6",
         false},
        {{AdMob}, "", "", false},
        {{AdMob}, "a1,a1", "AdMob_0,AdMob_0", false},  // repeats stay
        {{AdMob}, "a9", "AdMob_8", false},             // beyond the adapter's units: the adapter passes it on
        {{}, "a1,f1,u1", "", false},
        {{AdMob}, "q1,a1", "AdMob_0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        // Captured per case, since the second case must warn and the third must not; a line
        // carried over would fail it.
        LogCapture warn;
        Ads* ads = Make(c.created);
        EXPECT_EQ(FormatEntries(ads->ParseCfg(c.order)), c.entries);
        EXPECT_EQ(warn.Contains("unknown network code"), c.warns);
        // The next case can only create adapters once this facade is really gone, so the pending
        // destruction is carried out here.
        Destroy(&ads->gameObject());
        engine.FlushDestroyed();
    }
}

TEST_F(AdsTest, BiddingKeepsOneAdMobEntryAtUnitZero) {
    for (bool bidding : {true, false}) {
        SCOPED_TRACE(bidding);
        // The lists are checked straight after Make, so the flags have to be set before it.
        Ads::InterBidding = Ads::RewardBidding = bidding;
        AdsRemoteConfig::local_interstitial_order_str = Everywhere("a2,f2,a1,u");
        AdsRemoteConfig::local_rewarded_video_order_str = Everywhere("a2,f2,a1,u");
        Ads* ads = Make({AdMob, FBAd, UnityAd}, {AdPlacement::Coin});
        // With bidding, a2 becomes AdMob at unit 0 and the later a1 is dropped as a second AdMob
        // entry, while f2 keeps unit 1 in the list. Without bidding all four entries stay as
        // written.
        EXPECT_EQ(FormatEntries(ads->interstitialAds()),
                  bidding ? "AdMob_0,FBAd_1,UnityAd_0" : "AdMob_1,FBAd_1,AdMob_0,UnityAd_0");
        EXPECT_EQ(FormatEntries(*ads->rewardedVideoAds().at(0).second),
                  bidding ? "AdMob_0,FBAd_1,UnityAd_0" : "AdMob_1,FBAd_1,AdMob_0,UnityAd_0");
        // At show time, with bidding, every entry asks for unit 0.
        ads->ShowInterstitial(Record());
        // The fakes fail here, so the walk moves on by itself: AdMob has been asked after two
        // frames and FBAd after one more.
        engine.Frames(2);
        EXPECT_EQ(Fake(AdMob).calls.back(), bidding ? "ShowInterstitial 0" : "ShowInterstitial 1");
        engine.Frames(1);
        EXPECT_EQ(Fake(FBAd).calls.back(), bidding ? "ShowInterstitial 0" : "ShowInterstitial 1");
        Destroy(&ads->gameObject());
        engine.FlushDestroyed();
    }
}

TEST_F(AdsTest, DisabledNetworksAreNeitherCreatedNorListed) {
    AdsRemoteConfig::local_banner_order_str = Everywhere("f1,a1,u1");
    GameObject* go = GameObject::Create("Ads");
    // The object stays inactive while the component is added, so that the factory is in place
    // before activation starts the facade and asks for adapters.
    go->SetActive(false);
    Ads* ads = go->AddComponent<Ads>();  // the shipped lists: FBAd and UnityAd not created, FBAd no banner
    std::vector<Advertiser> asked;
    // Notes each network the facade wants; f1 and u1 in the order string must not lead to a
    // request for either one.
    ads->adapterFactory = [&](Advertiser kind) -> std::unique_ptr<AdBase> {
        asked.push_back(kind);
        return std::make_unique<FakeAdNetwork>(kind);
    };
    go->SetActive(true);
    EXPECT_EQ(asked, std::vector<Advertiser>{AdMob});
    EXPECT_EQ(FormatEntries(ads->bannerAds()), "AdMob_0");
    EXPECT_EQ(FormatEntries(ads->admobAds()), "AdMob_0");
}

TEST_F(AdsTest, TheWalkAsksEachEntryOnceInOrderAndCallsBackOnceAfterItsFrames) {
    struct Case {
        std::vector<Mode> modes;  // AdMob, FBAd, UnityAd in list order
        bool succ;
        // When nobody serves, the outcome still names a network, and that is AdMob.
        Advertiser by;
        // Two frames plus one for each entry that failed: three failures give 5, a serve by the
        // second entry gives 3, and an empty list gives 2.
        int frames;   // from the request to the callback
        int askedTo;  // how many entries were asked
    };
    const Case cases[] = {
        {{Mode::Fail, Mode::Fail, Mode::Fail}, false, AdMob, 5, 3},
        {{Mode::Serve, Mode::Fail, Mode::Fail}, true, AdMob, 2, 1},
        {{Mode::Fail, Mode::Serve, Mode::Fail}, true, FBAd, 3, 2},
        {{Mode::Fail, Mode::Fail, Mode::Serve}, true, UnityAd, 4, 3},
        {{}, false, AdMob, 2, 0},  // empty list
    };
    Ads::InterBidding = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        // An unknown code leaves the list empty although all three adapters exist.
        AdsRemoteConfig::local_interstitial_order_str = Everywhere(c.modes.empty() ? "x" : "a1,f1,u1");
        Ads* ads = Make({AdMob, FBAd, UnityAd});
        const Advertiser order[] = {AdMob, FBAd, UnityAd};
        for (size_t i = 0; i < c.modes.size(); ++i) Fake(order[i]).interstitial = c.modes[i];
        outcomes.clear();
        const long requested = Time::frameCount();
        ads->ShowInterstitial(Record());
        EXPECT_TRUE(outcomes.empty()) << "never inside the show call";
        // Well past the longest case of 5 frames, so a second callback would have arrived and
        // broken the count of one.
        engine.Frames(12);
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(outcomes[0].succ, c.succ);
        EXPECT_FALSE(outcomes[0].rewarded);
        EXPECT_EQ(outcomes[0].ad, c.by);
        EXPECT_EQ(outcomes[0].frame - requested, c.frames);
        // Entries behind the one that served must not be asked: with askedTo 2 the counts are 1, 1
        // and 0.
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(Fake(order[i]).Count("ShowInterstitial"), i < static_cast<size_t>(c.askedTo) ? 1 : 0)
                << i;
        EXPECT_TRUE(ads->tasks().empty());
        Destroy(&ads->gameObject());
        engine.FlushDestroyed();
    }
}

TEST_F(AdsTest, OnlyTheFirstOutcomeReachesTheCaller) {
    AdsRemoteConfig::local_rewarded_video_order_str = Everywhere("a1,f1");
    Ads::RewardBidding = false;
    Ads* ads = Make({AdMob, FBAd}, {AdPlacement::Coin});
    // A hanging network keeps the task open, which lets the test report the end by hand, several
    // times.
    Fake(AdMob).rewarded = Mode::Hang;
    Fake(FBAd).rewarded = Mode::Serve;
    ads->ShowRewardedVideo(Record(), AdPlacement::Coin);
    engine.Frames(2);
    AdTaskRef task = Fake(AdMob).current;
    ASSERT_TRUE(task);
    task->OnAdCompletedSuccess(true, AdMob);   // completed with the reward...
    task->OnAdCompletedSuccess(false, AdMob);  // ...then closed without it
    task->ReqNextAd();                         // and a late failure asks the next entry anyway
    engine.Frames(5);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].succ);
    EXPECT_TRUE(outcomes[0].rewarded);
    EXPECT_EQ(outcomes[0].ad, AdMob);
    EXPECT_EQ(Fake(FBAd).Count("ShowRewardedVideo Coin"), 1) << "asked, its outcome dropped";
}

TEST_F(AdsTest, ACallbackThatThrowsIsLoggedAndTheTaskStillLeaves) {
    Logger::Enable = true;
    Ads* ads = Make({});
    // With no adapters the request fails, and that failure runs the callback. The throw has to be
    // caught inside the task, or it would escape from Frames and end the test.
    ads->ShowInterstitial([](bool, bool, Advertiser) { throw std::runtime_error("screen gone"); });
    ads->ShowInterstitial(nullptr);
    engine.Frames(3);
    EXPECT_TRUE(log.Contains("[ads]screen gone"));
    EXPECT_TRUE(log.Contains("[ads]the request has no callback"));
    EXPECT_TRUE(ads->tasks().empty());
}

TEST_F(AdsTest, ABannerTaskFollowsAListThatGrowsWhileItWalks) {
    AdsRemoteConfig::local_banner_order_str = Everywhere("a1");
    Ads* ads = Make({AdMob, FBAd});
    ads->ShowBanner(Record());
    engine.Frames(1);  // AdMob asked and failed
    AdsRemoteConfig::local_banner_order_str = Everywhere("a1,f1");
    Fake(FBAd).banner = Mode::Serve;
    // The request without a callback adds no outcome of its own, so the first outcome belongs to
    // the earlier request. That walk began with one entry and finds FBAd behind it after the
    // rebuild.
    ads->ShowBanner(nullptr);  // rebuilds the facade's banner list in place
    engine.Frames(4);
    ASSERT_FALSE(outcomes.empty());
    EXPECT_TRUE(outcomes[0].succ);
    EXPECT_EQ(outcomes[0].ad, FBAd);
}

TEST_F(AdsTest, ARewardedPlacementWithoutAListBorrowsTheFirstButIsNeverReady) {
    Ads* ads = Make({AdMob}, {AdPlacement::Coin});
    Fake(AdMob).rewardedReady = true;
    EXPECT_TRUE(ads->IsRewardedVideoReady(AdPlacement::Coin));
    // Only Coin was given a list. Revive is not ready even though the network itself says it is,
    // yet the show below goes through Coin's entry under the name Revive.
    EXPECT_FALSE(ads->IsRewardedVideoReady(AdPlacement::Revive));
    Fake(AdMob).rewarded = Mode::Serve;
    // Shown to the end but without the reward, so success and reward must be reported separately.
    Fake(AdMob).rewardEarned = false;
    ads->ShowRewardedVideo(Record(), AdPlacement::Revive);
    engine.Frames(2);
    EXPECT_EQ(Fake(AdMob).calls.back(), "ShowRewardedVideo Revive 0");
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].succ);
    EXPECT_FALSE(outcomes[0].rewarded);
}

// The screens' rewarded video marks its level (no interstitial on it) as its call site names, before
// the screen's own callback runs; without a facade the callback answers at once.
TEST_F(AdsTest, ARewardedVideoMarksItsLevelAsItsCallSiteSays) {
    using Mark = Ads::MarkLevel;
    const struct {
        Mark mark;
        bool earned;
        int marked;
    } cases[] = {
        {Mark::Always, true, 6},        {Mark::Always, false, 6}, {Mark::WhenRewarded, true, 6},
        {Mark::WhenRewarded, false, 0}, {Mark::Never, true, 0},
    };
    Ads* ads = Make({AdMob}, {AdPlacement::Coin});
    Fake(AdMob).rewarded = Mode::Serve;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << static_cast<int>(c.mark) << (c.earned ? " earned" : " not earned"));
        // All cases share one facade, so a mark left by the previous case would hide a missing
        // one.
        ads->LastRewardVideoLevel = 0;
        Fake(AdMob).rewardEarned = c.earned;
        // Differs from both expected marks, 0 and 6, so a callback that never ran is noticed.
        int seen = -1;
        Ads::ShowRewarded(AdPlacement::Coin, c.mark, 6,
                          [&](bool, bool, Advertiser) { seen = ads->LastRewardVideoLevel; });
        engine.Frames(3);
        EXPECT_EQ(ads->LastRewardVideoLevel, c.marked);
        EXPECT_EQ(seen, c.marked) << "marked before the screen's callback";
    }
    Destroy(&ads->gameObject());
    engine.FlushDestroyed();
    // Starts as true so that the final check passes only if the callback wrote to it.
    bool answered = false, rewarded = true;
    Ads::ShowRewarded(AdPlacement::Coin, Mark::Always, 6, [&](bool succ, bool reward, Advertiser) {
        answered = true;
        rewarded = succ || reward;
    });
    // No frame has run since the call, so the answer must have come from inside it, unlike a
    // request made through a living facade.
    EXPECT_TRUE(answered);
    EXPECT_FALSE(rewarded);
}

TEST_F(AdsTest, WithoutAdaptersEveryRequestFailsOnTheMainLoop) {
    Ads* ads = Make({}, {AdPlacement::Coin});
    ads->ShowRewardedVideo(Record(), AdPlacement::Coin);
    ads->ShowInterstitial(Record());
    ads->ShowBanner(Record());
    EXPECT_TRUE(outcomes.empty());
    engine.Frames(2);
    ASSERT_EQ(outcomes.size(), 3u);
    for (const Outcome& o : outcomes) EXPECT_FALSE(o.succ || o.rewarded);
    EXPECT_FALSE(ads->IsRewardedVideoReady(AdPlacement::Coin));
}

TEST_F(AdsTest, ASecondFacadeDestroysItselfAndCreatesNothing) {
    Ads* first = Make({AdMob});
    Ads* second = Make({AdMob});
    // After this, second points to a destroyed object, so the checks use only Instance and the
    // list of fakes, which the second Make had emptied.
    engine.FlushDestroyed();
    EXPECT_EQ(Ads::Instance, first);
    EXPECT_EQ(fakes.size(), 0u) << "the second copy asked for no adapter";
    (void)second;
}

TEST_F(AdsTest, TheWatchdogEndsAShownAdWhoseEndIsNeverReported) {
    Ads::ShowWatchdogSeconds = 30;
    Ads* ads = Make({AdMob});
    Fake(AdMob).interstitial = Mode::Hang;
    ads->ShowInterstitial(Record());
    engine.Frames(2);
    // Two frames and 29 seconds stay just below the limit of 30; the 2 seconds that follow take it
    // past.
    engine.Step(29);
    EXPECT_TRUE(outcomes.empty()) << "still within the watchdog's time";
    engine.Step(2);
    engine.Frames(1);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(outcomes[0].succ);
    EXPECT_TRUE(log.Contains("AdMob showed a Interstitial ad for Interstitial but never reported its end"));
    // The fake still holds the task that the watchdog ended, as a network would that reports late.
    Fake(AdMob).current->OnAdCompletedSuccess(AdMob);  // a late close changes nothing
    engine.Frames(2);
    EXPECT_EQ(outcomes.size(), 1u);
}

TEST_F(AdsTest, PacingAtItsEdges) {
    Ads* ads = Make({AdMob});
    engine.Step();  // the facade's clock starts with its first update
    struct Case {
        const char* what;
        int played;  // level of the last interstitial (0: none since start-up)
        int lastReward;
        float after;  // real seconds since then
        int level;
        bool can;
    };
    const Case cases[] = {
        {"right after one", 5, 0, 0, 5, false},
        {"at exactly the interval", 5, 0, 15, 5, false},
        {"just after the interval", 5, 0, 15.01f, 5, true},
        {"on the level of a rewarded video", 5, 5, 100, 5, false},
        {"below the start level", 0, 0, 100, 2, false},
        {"at the start level", 0, 0, 15.01f, 3, true},
        {"start-up counts as the last one", 0, 0, 14, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Restarts the pacing for each case, so the time since start-up counts from here when no
        // interstitial was played.
        ads->InitControl();
        if (c.played) ads->PlayedInterstitialAds(c.played);
        ads->LastRewardVideoLevel = c.lastReward;
        // Stopping the game's time while stepping shows that the interval is measured in real
        // time. It must be strictly exceeded: 15 seconds is refused and 15.01 is enough.
        Time::SetTimeScale(0);  // real seconds pass, the game's do not matter
        if (c.after > 0) engine.Step(c.after);
        Time::SetTimeScale(1);
        EXPECT_EQ(ads->CanPlayInterstitial(c.level), c.can);
    }
    // The numbers are the ruler, the start level, the interval in seconds and the level distance.
    EXPECT_TRUE(log.Contains("GetInterstitialConfig:0,3,15,1"));
}

TEST_F(AdsTest, TheLevelRulerOfTheAnalyticsValuesCountsLevelsSinceTheLast) {
    test::TempDir dir;
    ServeRemote(R"({"in_ruler": "1", "in_startlv": "3", "in_played": "2"})", dir / "rc.json");
    // With this off, the pacing follows the in_ruler, in_startlv and in_played values served
    // above.
    AdsRemoteConfig::EnableNewInterstitialRuler = false;
    Ads* ads = Make({AdMob});
    struct Case {
        int played;  // 0: none since start-up
        int level;
        bool can;
    };
    // A distance of 2 after level 4 refuses level 5 and allows level 6. With nothing played yet
    // only the start level 3 counts. The engine is not stepped, so this ruler needs no time to
    // pass.
    for (const Case& c :
         {Case{4, 5, false}, Case{4, 6, true}, Case{0, 3, true}, Case{0, 2, false}, Case{0, 40, true}}) {
        SCOPED_TRACE(testing::Message() << "played " << c.played << ", level " << c.level);
        ads->InitControl();
        if (c.played) ads->PlayedInterstitialAds(c.played);
        EXPECT_EQ(ads->CanPlayInterstitial(c.level), c.can);
    }
    EXPECT_TRUE(log.Contains("GetInterstitialConfig:1,3,15,2"));
}

}  // namespace
}  // namespace pw
