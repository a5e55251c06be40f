/*
 * Assembles an ads facade and a network simulator on one game object and gives tests the means to
 * steer both. Build comes first, because the other helpers work through the sim and ads pointers
 * it fills in. A test then changes simulator rules with Set or SetAll, lets frames pass with
 * Seconds, and hands Record() to a show call so that the result lands in outcomes.
 */
#pragma once
// The facade with the three real adapters over the simulated networks, for adapter, banner and
// ad-screen tests. Each test picks the networks the facade creates and the order strings; the
// simulator starts with every network filling at once (latency 0) and the viewer watching to the end.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ads/AdMob.h"
#include "ads/AdSettings.h"
#include "ads/Ads.h"
#include "ads/AdsFixture.h"
#include "ads/FBAd.h"
#include "ads/UnityAd.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/sdk/AdNetworkSim.h"

namespace pw::test {

// Each unit id names its network and format, so a failing test shows at once which unit was
// picked. Coin is the one placement with rewarded units; a test that needs units for another
// passes its own settings to Build.
inline std::shared_ptr<const AdSettings> TestAdSettings() {
    auto s = AdSettings::Parse(R"({
      "admob": {"appid": "ca-app-pub-1111222233334444~5555666677",
                "banners": ["admob-banner"], "big_banner": "admob-big",
                "interstitials": ["admob-inter"], "rewarded": {"Coin": ["admob-coin"]}},
      "fb": {"banners": ["fb-banner"], "interstitials": ["fb-inter"], "rewarded": {"Coin": ["fb-coin"]}},
      "unity": {"game_id": "1234567", "banner": "unity-banner", "video": "unity-inter",
                "rewarded": {"Coin": "unity-coin"}},
      "rewardedVideoPlacements": ["Coin"]})",
                               "test ads.json");
    EXPECT_TRUE(s) << s.error;
    return std::make_shared<const AdSettings>(*s);
}

class AdNetworksFixture : public AdsFixture {
protected:
    /// The facade creating `kinds`, over simulated networks that fill every load at once; `setup`
    /// changes the networks before the adapters start.
    Ads* Build(std::vector<Advertiser> kinds, const std::function<void()>& setup = {},
               const std::shared_ptr<const AdSettings>& settings = TestAdSettings()) {
        GameObject* go = GameObject::Create("Ads");
        // The object stays inactive while it is put together, so the adapters start only at
        // SetActive(true) below, after the simulator rules, the disabled lists and the factory are
        // in place.
        go->SetActive(false);
        sim = go->AddComponent<AdNetworkSim>();
        AdSimConfig config = AdSimConfig::Defaults();
        // Replaces each behaviour whole, so fields not named here fall back to the struct's own
        // initial values, not to those from Defaults().
        for (auto& [n, formats] : config.behaviours)
            for (auto& [f, b] : formats) b = AdSimBehaviour{.latency = 0, .duration = 2, .closeDelay = 1};
        sim->Configure(config);
        if (setup) setup();
        ads = go->AddComponent<Ads>();
        ads->adDisabled.clear();
        ads->bannerDisabled.clear();
        // The facade takes the networks to leave out, so the list is inverted: kinds = {AdMob}
        // disables FBAd and UnityAd.
        for (Advertiser a : {Advertiser::AdMob, Advertiser::FBAd, Advertiser::UnityAd})
            if (std::find(kinds.begin(), kinds.end(), a) == kinds.end()) ads->adDisabled.push_back(a);
        ads->rewardedVideoPlacements = settings->rewardedVideoPlacements;
        // The facade keeps this factory after Build returns, so it holds its own shared pointer to
        // the settings. A captured reference would dangle once the default argument is gone.
        ads->adapterFactory = [networks = Ref<AdNetworkSim>(sim),
                               settings](Advertiser kind) -> std::unique_ptr<AdBase> {
            switch (kind) {
                case Advertiser::AdMob:
                    return std::make_unique<AdMob>(networks, settings);
                case Advertiser::FBAd:
                    return std::make_unique<FBAd>(networks, settings);
                case Advertiser::UnityAd:
                    return std::make_unique<UnityAd>(networks, settings);
            }
            return nullptr;
        };
        go->SetActive(true);
        return ads;
    }
    template <class T>
    T* Adapter() {
        // The facade keeps ownership of the adapter. The result is null when no adapter of type T
        // was created.
        for (const auto& a : ads->adapters())
            if (auto* t = dynamic_cast<T*>(a.get())) return t;
        return nullptr;
    }
    /// Every format of every network.
    void SetAll(const std::string& key, const std::string& value) {
        for (SimNetwork n : {SimNetwork::AdMob, SimNetwork::Audience, SimNetwork::Unity})
            for (SimFormat f : {SimFormat::Banner, SimFormat::BigBanner, SimFormat::Interstitial,
                                SimFormat::Rewarded, SimFormat::RewardedInterstitial})
                Set(n, f, key, value);
    }
    void Set(SimNetwork n, SimFormat f, const std::string& key, const std::string& value) {
        const Status set = AdSimConfig::Set(sim->Rule(n, f), key, value);
        // ASSERT_TRUE leaves only this helper: after a bad key or value the test is marked failed
        // but runs on.
        ASSERT_TRUE(set) << set.error;
    }
    // Counts 60 frames to the second, so 0.2 s is 12 frames. Rounding keeps a product just under a
    // whole number from losing a frame.
    void Seconds(float s) { engine.Frames(static_cast<int>(std::lround(s * 60))); }

    struct Outcome {
        bool succ = false, rewarded = false;
        Advertiser ad = Advertiser::AdMob;
    };
    // Results are appended, so a test that shows ads in several rounds clears outcomes between
    // them.
    AdCallback Record() {
        return [this](bool s, bool r, Advertiser a) { outcomes.push_back({s, r, a}); };
    }

    // Both components belong to the game object made by the latest Build, and destroying that
    // object leaves these pointers stale until the next Build.
    Ads* ads = nullptr;
    AdNetworkSim* sim = nullptr;
    std::vector<Outcome> outcomes;
};

}  // namespace pw::test
