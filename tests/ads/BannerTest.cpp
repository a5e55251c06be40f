// The banner: the driver's request schedule (3 s after start, again 1 s after every walk that
// placed nothing; a Unity banner refreshed every 40 s unless held back), the frame's size from the banner's
// height, the AdMob banner placed once and re-shown without a new load, and requests made while a
// network's banner load is under way answered with its outcome.
#include <gtest/gtest.h>

#include "ads/AdNetworksFixture.h"
#include "ads/BannerAd.h"
#include "ads/UIBanner.h"
#include "platform/core/Input.h"
#include "platform/ui/UIBuilder.h"

namespace pw {
namespace {

class BannerTest : public test::AdNetworksFixture {
protected:
    BannerTest() {
        engine.input().SetScreenSize({1080, 1920});  // 2.625 pixels per unit, canvas scale 1
        AdsRemoteConfig::local_banner_order_str = Everywhere("a1,a2");
    }
    UIBanner* BuildFrame() {
        UIBuilder root = UIBuilder::Canvas("BannerCanvas");
        root.Active(false);
        auto* ui = root.Add<UIBanner>();
        ui->BannerCanvas = root.go();
        ui->Banner = root.Child("Banner").Anchors({0, 0}, {1, 0}).rect();
        root.Active(true);
        return ui;
    }
    // Game times at which the driver asked for the banner, over `seconds`.
    std::vector<float> Requests(float seconds) {
        std::vector<float> at;
        bool was = false;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            engine.Step();
            const bool now = BannerAd::Instance && BannerAd::Instance->m_isRequiring;
            if (now && !was) at.push_back(Time::time());
            was = now;
        }
        return at;
    }
};

TEST_F(BannerTest, RetriesEverySecondAfterAFailedWalkUntilOneIsPlaced) {
    Build({Advertiser::AdMob}, [this] { Set(SimNetwork::AdMob, SimFormat::Banner, "fill", "0"); });
    GameObject::Create("BannerAd")->AddComponent<BannerAd>();
    LogCapture quiet;
    const std::vector<float> failing = Requests(8.5f);
    ASSERT_GE(failing.size(), 4u);
    EXPECT_NEAR(failing[0], 3.0f, 0.05f);
    // Each walk of the two entries takes a few frames, then the driver waits 1 s.
    for (size_t i = 1; i < failing.size(); ++i) EXPECT_NEAR(failing[i] - failing[i - 1], 1.08f, 0.06f) << i;
    int lines = 0;
    for (const std::string& l : quiet.Lines())
        lines += l.find("HandleFailedToReceiveAd") != std::string::npos;
    EXPECT_EQ(lines, 1) << "the same failure is logged once, not at every retry";

    Set(SimNetwork::AdMob, SimFormat::Banner, "fill", "1");
    const std::vector<float> placing = Requests(1.5f);
    EXPECT_EQ(placing.size(), 1u) << "the next request places the banner";
    EXPECT_TRUE(Requests(5).empty()) << "a placed banner is not asked for again";
    EXPECT_EQ(sim->VisibleBanners().size(), 1u);
}

TEST_F(BannerTest, AUnityBannerIsRefreshedEvery40SecondsUnlessHeldBack) {
    AdsRemoteConfig::local_banner_order_str = Everywhere("u");
    Build({Advertiser::UnityAd});
    auto* driver = GameObject::Create("BannerAd")->AddComponent<BannerAd>();
    // The SDK loads the banner placement when first asked about it: the first walk fails over.
    const std::vector<float> start = Requests(5);
    ASSERT_EQ(start.size(), 2u);
    EXPECT_NEAR(start[1] - start[0], 1.0f, 0.1f);
    ASSERT_EQ(sim->VisibleBanners().size(), 1u);
    EXPECT_EQ(sim->VisibleBanners()[0].network, SimNetwork::Unity);

    driver->SetCanShow(false);
    EXPECT_TRUE(Requests(45).empty()) << "held back past the 40 s mark";
    driver->SetCanShow(true);
    const std::vector<float> refresh = Requests(2);
    ASSERT_EQ(refresh.size(), 1u) << "hidden, then asked again 0.5 s later";
    EXPECT_EQ(sim->VisibleBanners().size(), 1u);
}

TEST_F(BannerTest, TheFrameIsSizedFromTheBannerHeightAndItsMargins) {
    UIBanner* frame = BuildFrame();
    Build({Advertiser::AdMob});
    engine.Frames(2);
    // Before any banner: 35 units of banner, frame 55 units (x 2.625 pixels).
    EXPECT_NEAR(Ads::BannerHeight, 91.875f, 1e-3f);
    EXPECT_NEAR(frame->Banner->sizeDelta().y, 144.375f, 1e-3f);

    ads->ShowBanner(Record());
    engine.Frames(4);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].succ);
    // A 56-unit adaptive banner is 147 pixels: BannerHeight 147 - 15 x 2.625, frame that + 20 x 2.625.
    EXPECT_NEAR(Ads::BannerHeight, 107.625f, 1e-3f);
    EXPECT_NEAR(frame->Banner->sizeDelta().y, 160.125f, 1e-3f);
    EXPECT_NEAR(frame->Banner->anchoredPosition().y, 80.0625f, 1e-3f);
    EXPECT_NEAR(UIBanner::FrameHeightPx(), 160.125f, 1e-3f);

    // Placed once, the same view is shown again at once, without a new load.
    ads->HideBanner();
    EXPECT_TRUE(sim->VisibleBanners().empty());
    ads->ShowBanner(Record());
    engine.Frames(3);
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_TRUE(outcomes[1].succ);
    EXPECT_EQ(sim->VisibleBanners().size(), 1u);
}

TEST_F(BannerTest, ABigBannerLoadsHiddenShowsWhenAskedAndHidesAgain) {
    Build({Advertiser::AdMob});
    engine.Frames(2);
    EXPECT_TRUE(ads->IsBigBannerReady());
    EXPECT_TRUE(sim->VisibleBanners().empty()) << "loaded hidden";
    EXPECT_TRUE(ads->ShowBigBanner(Record()));
    engine.Frames(3);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].succ);
    ASSERT_EQ(sim->VisibleBanners().size(), 1u);
    EXPECT_EQ(sim->VisibleBanners()[0].format, SimFormat::BigBanner);
    ads->HideBigBanner();
    EXPECT_TRUE(sim->VisibleBanners().empty());

    // Not loaded: the show asks for a new view and passes the task on.
    Set(SimNetwork::AdMob, SimFormat::BigBanner, "fill", "0");
    AdMob* admob = Adapter<AdMob>();
    admob->m_bigBanner->RequestBanner();
    engine.Frames(2);
    EXPECT_FALSE(ads->IsBigBannerReady());
    ads->ShowBigBanner(Record());
    engine.Frames(4);
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_FALSE(outcomes[1].succ);
}

struct LoadCase {
    const char* name;
    Advertiser kind;
    SimNetwork network;
    const char* order;
    bool fills;
    friend void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }
};

class BannerLoadTest : public BannerTest, public testing::WithParamInterface<LoadCase> {};

// The driver asks again while a load is under way (a refresh, a scene's own request): no second
// load starts, and every request hears the load's outcome, so none stays in the facade's tasks.
TEST_P(BannerLoadTest, RequestsMadeDuringALoadHearItsOutcome) {
    const LoadCase& c = GetParam();
    AdsRemoteConfig::local_banner_order_str = Everywhere(c.order);
    Build({c.kind}, [&] {
        Set(c.network, SimFormat::Banner, "latency", "0.5");
        Set(c.network, SimFormat::Banner, "fill", c.fills ? "1" : "0");
    });
    if (c.kind == Advertiser::UnityAd) {
        // The SDK loads the banner placement when first asked about it.
        ads->ShowBanner(Record());
        Seconds(1);
        ads->HideBanner();
        outcomes.clear();
    }
    LogCapture quiet;
    ads->ShowBanner(Record());
    engine.Frames(3);
    ads->ShowBanner(Record());
    engine.Frames(1);
    ads->ShowBanner(Record());
    engine.Frames(3);
    EXPECT_TRUE(outcomes.empty()) << "the load is still under way";
    Seconds(1);
    ASSERT_EQ(outcomes.size(), 3u) << "every request is answered";
    for (const Outcome& o : outcomes) EXPECT_EQ(o.succ, c.fills);
    EXPECT_TRUE(ads->tasks().empty());
    EXPECT_EQ(sim->VisibleBanners().size(), c.fills ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Networks, BannerLoadTest,
    testing::Values(LoadCase{"AdMobFills", Advertiser::AdMob, SimNetwork::AdMob, "a1", true},
                    LoadCase{"AdMobFails", Advertiser::AdMob, SimNetwork::AdMob, "a1", false},
                    LoadCase{"AudienceFills", Advertiser::FBAd, SimNetwork::Audience, "f1", true},
                    LoadCase{"AudienceFails", Advertiser::FBAd, SimNetwork::Audience, "f1", false},
                    LoadCase{"UnityShows", Advertiser::UnityAd, SimNetwork::Unity, "u", true}),
    [](const testing::TestParamInfo<LoadCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace pw
