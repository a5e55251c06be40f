// The ads a player sees: a full-screen ad pauses and mutes the game and gives both back exactly,
// the close button shows once the network allows it, closing a rewarded video early earns nothing.
#include <gtest/gtest.h>

#include "ads/AdNetworksFixture.h"
#include "ads/AdScreen.h"
#include "platform/audio/AudioListener.h"

namespace pw {
namespace {

class AdScreenTest : public test::AdNetworksFixture {
protected:
    AdScreenTest() {
        AdsRemoteConfig::local_interstitial_order_str = Everywhere("a1");
        AdsRemoteConfig::local_rewarded_video_order_str = Everywhere("a1");
    }
    ~AdScreenTest() override { AudioListener::SetVolume(1); }
    AdScreen* screen = nullptr;
};

TEST_F(AdScreenTest, AFullScreenAdPausesAndMutesTheGameAndRestoresBothExactly) {
    Build({Advertiser::AdMob});
    screen = AdScreen::Build(*sim);
    Set(SimNetwork::AdMob, SimFormat::Interstitial, "viewer", "stay");
    Time::SetTimeScale(0.5f);  // whatever the game had, it gets back
    AudioListener::SetVolume(0.8f);
    engine.Frames(2);
    ads->ShowInterstitial(Record());
    engine.Frames(3);
    ASSERT_TRUE(sim->ScreenAd());
    EXPECT_TRUE(screen->holdsGame());
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(AudioListener::volume(), 0);
    EXPECT_FALSE(screen->transform().Find("AdCard/Close")->gameObject().activeSelf())
        << "not before the delay";

    screen->OnClickClose();  // too early: nothing happens
    engine.Frames(1);
    EXPECT_TRUE(sim->ScreenAd());
    engine.Frames(60);
    EXPECT_TRUE(screen->transform().Find("AdCard/Close")->gameObject().activeSelf());
    screen->OnClickClose();
    engine.Frames(4);
    EXPECT_FALSE(sim->ScreenAd());
    EXPECT_FALSE(screen->holdsGame());
    EXPECT_EQ(Time::timeScale(), 0.5f);
    EXPECT_EQ(AudioListener::volume(), 0.8f);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].succ);
}

TEST_F(AdScreenTest, ARewardedCardCountsDownAndClosingEarlyEarnsNothing) {
    struct Case {
        float closeAt;  // seconds on screen when the player taps the close button
        bool rewarded;
    } cases[] = {{1.5f, false}, {2.5f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closeAt);
        outcomes.clear();
        Build({Advertiser::AdMob}, [this] {
            Set(SimNetwork::AdMob, SimFormat::Rewarded, "viewer", "stay");
            Set(SimNetwork::AdMob, SimFormat::Rewarded, "duration", "2");
        });
        screen = AdScreen::Build(*sim);
        Seconds(4);
        ads->ShowRewardedVideo(Record(), AdPlacement::Coin);
        engine.Frames(2);
        Seconds(1);
        auto* fill = screen->transform().Find("AdCard/Countdown/Fill")->gameObject().GetComponent<Image>();
        EXPECT_NEAR(fill->fillAmount(), 0.5f, 0.05f);
        Seconds(c.closeAt - 1);
        screen->OnClickClose();
        Seconds(0.2f);
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_TRUE(outcomes[0].succ);
        EXPECT_EQ(outcomes[0].rewarded, c.rewarded);
        EXPECT_EQ(Time::timeScale(), 1);
        Destroy(&ads->gameObject());
        Destroy(&screen->gameObject());
        engine.FlushDestroyed();
    }
}

}  // namespace
}  // namespace pw
