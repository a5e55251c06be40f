#pragma once
// The screens' small game with a scriptable ad layer: the facade over one fake network (AdMob) with
// every rewarded placement, so a test decides whether a video is ready and served, whether its
// reward is earned and whether interstitials are allowed and served.
#include "ads/AdsRemoteConfig.h"
#include "screens/ScreenFixture.h"
#include "support/FakeAdNetwork.h"

namespace pw::test {

class ResultFixture : public ScreenFixture {
protected:
    ResultFixture() {
        if (Ads::Instance) Destroy(&Ads::Instance->gameObject());
        engine.Step();
        std::vector<FakeAdNetwork*> made;
        MakeFakeAds({Advertiser::AdMob},
                    {AdPlacement::Coin, AdPlacement::CoinSkin, AdPlacement::Retry, AdPlacement::SkipReward,
                     AdPlacement::Revive},
                    &made);
        net = made.empty() ? nullptr : made.front();
        AllowInterstitials(false);
        engine.Frames(2);
    }
    ~ResultFixture() override {
        AdsRemoteConfig::default_interstitial_start_level = m_startLevel;
        AdsRemoteConfig::default_interstitial_start_interval = m_interval;
        AdsRemoteConfig::isFirebaseInitialized = m_firebase;
    }
    /// Videos ready and served (earning the reward when `earned`), or failing.
    void Videos(bool served, bool earned = true) {
        net->rewardedReady = served;
        net->rewarded = served ? FakeAdNetwork::Mode::Serve : FakeAdNetwork::Mode::Fail;
        net->rewardEarned = earned;
    }
    /// Interstitials allowed from level 1 on with no pause between them (or never), served or failing.
    void AllowInterstitials(bool allowed, bool served = true) {
        AdsRemoteConfig::isFirebaseInitialized = false;  // the built-in ruler below
        AdsRemoteConfig::default_interstitial_start_level = allowed ? 1 : 100000;
        AdsRemoteConfig::default_interstitial_start_interval = 0;
        net->interstitial = served ? FakeAdNetwork::Mode::Serve : FakeAdNetwork::Mode::Fail;
    }
    /// Runs frames until `done` holds (at most `frames`).
    template <class F>
    bool Until(F done, int frames = 1200) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            engine.Step();
        }
        return done();
    }

    FakeAdNetwork* net = nullptr;

private:
    int m_startLevel = AdsRemoteConfig::default_interstitial_start_level;
    int m_interval = AdsRemoteConfig::default_interstitial_start_interval;
    bool m_firebase = AdsRemoteConfig::isFirebaseInitialized;
};

}  // namespace pw::test
