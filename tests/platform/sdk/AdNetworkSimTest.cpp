// The simulated ad networks: loads answered after their latency on the main loop, fills and
// failures, what the viewer does with a full-screen ad, SDKs that never answer, the file format.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/AdNetworkSim.h"

using namespace pw;

namespace {

// Runs one simulator component inside its own engine and records the callbacks of every ad made
// through Make in one list. Tests compare that list as text, so both which events arrive and their
// order are checked. The callbacks write into the fixture itself.
class AdNetworkSimTest : public ::testing::Test {
protected:
    // The engine is a member, so it already exists when the object and its component are created
    // here.
    void SetUp() override { sim = GameObject::Create("AdNetworks")->AddComponent<AdNetworkSim>(); }

    // An ad object that writes what it hears into `heard`.
    SimAdId Make(SimFormat f, SimNetwork n = SimNetwork::AdMob) {
        return sim->Create(
            n, f, "unit-1",
            SimAdEvents{
                .loaded = [this] { heard.push_back("loaded"); },
                .failedToLoad =
                    [this](int code, const std::string&) {
                        heard.push_back("failed " + std::to_string(code));
                    },
                .opened = [this] { heard.push_back("opened"); },
                .failedToShow = [this](const std::string&) { heard.push_back("showFailed"); },
                .clicked = [this] { heard.push_back("clicked"); },
                .rewarded = [this] { heard.push_back("rewarded"); },
                .closed =
                    [this](bool finished) { heard.push_back(finished ? "closed end" : "closed early"); },
            },
            50);
    }
    // Time passes only by running frames, 60 to the second: 0.4 s is 24 frames. Rounding rather
    // than truncating keeps a float product just under a whole number from losing a frame.
    void Seconds(float s) { engine.Frames(static_cast<int>(std::lround(s * 60))); }
    // Joins the events with ", " and gives an empty string when nothing was heard, which is how
    // the tests check for silence.
    std::string Heard() const {
        std::string out;
        for (const auto& h : heard) out += (out.empty() ? "" : ", ") + h;
        return out;
    }

    Engine engine;
    AdNetworkSim* sim = nullptr;
    std::vector<std::string> heard;
};

TEST_F(AdNetworkSimTest, LoadAnswersAfterItsLatencyOnTheMainLoop) {
    // Rule hands out a reference, so writing to it changes the simulator's own settings for that
    // network and format.
    sim->Rule(SimNetwork::AdMob, SimFormat::Interstitial).latency = 0.5f;
    const SimAdId ad = Make(SimFormat::Interstitial);
    sim->Load(ad);
    EXPECT_EQ(Heard(), "");  // never inside the call
    // 24 frames are 0.4 s, short of the 0.5 s latency; the 12 frames below bring it to 0.6 s, past
    // it.
    Seconds(0.4f);
    EXPECT_FALSE(sim->IsLoaded(ad));
    Seconds(0.2f);
    EXPECT_TRUE(sim->IsLoaded(ad));
    EXPECT_EQ(Heard(), "loaded");
}

TEST_F(AdNetworkSimTest, NoFillAndSilentLoads) {
    struct Case {
        const char* name;
        std::string key, value;
        std::string heard;
    } cases[] = {
        {"no fill", "fill", "0", "failed 3"},
        {"no fill with the network's code", "error", "1001", "failed 1001"},
        {"never answers", "silent", "load", ""},
    };
    for (const Case& c : cases) {
        heard.clear();
        AdSimBehaviour& rule = sim->Rule(SimNetwork::Audience, SimFormat::Rewarded);
        // The simulator outlives each case, so the rule goes back to its defaults or one case's
        // setting would leak into the next.
        rule = AdSimBehaviour{};
        // An error code is heard only if the load fails, so this case also needs a fill of 0; its
        // code then replaces the 3 of the plain no-fill case.
        if (c.key == "error") {
            ASSERT_TRUE(AdSimConfig::Set(rule, "fill", "0"));
        }
        const Status set = AdSimConfig::Set(rule, c.key, c.value);
        ASSERT_TRUE(set) << set.error;
        const SimAdId ad = Make(SimFormat::Rewarded, SimNetwork::Audience);
        sim->Load(ad);
        // Long enough for the two failing cases to answer, so the empty result of the silent case
        // means no answer and not one still on its way.
        Seconds(5);
        EXPECT_EQ(Heard(), c.heard) << c.name;
        EXPECT_FALSE(sim->IsLoaded(ad)) << c.name;
        sim->Destroy(ad);
    }
}

TEST_F(AdNetworkSimTest, WhatTheViewerDoesWithARewardedAd) {
    struct Case {
        const char* viewer;
        const char* hand;  // what the console does after 2 s: "", "close", "finish"
        std::string heard;
    } cases[] = {
        {"end", "", "opened, rewarded, closed end"},
        {"close", "", "opened, closed early"},
        {"stay", "close", "opened, closed early"},
        {"stay", "finish", "opened, rewarded, closed end"},
    };
    for (const Case& c : cases) {
        heard.clear();
        AdSimBehaviour& rule = sim->Rule(SimNetwork::AdMob, SimFormat::Rewarded);
        // The clock for each case: the ad lasts 4 s and a viewer who closes early does so after 1
        // s. At the 2 s check "close" has already left while "end" and "stay" are still watching;
        // by 5 s "end" has run out, and "stay" has gone only because the console acted.
        rule = AdSimBehaviour{.latency = 0, .duration = 4, .closeDelay = 1};
        ASSERT_TRUE(AdSimConfig::Set(rule, "viewer", c.viewer));
        const SimAdId ad = Make(SimFormat::Rewarded);
        sim->Load(ad);
        // Even with no latency the answer comes from the main loop, so one step is needed before
        // the ad can be shown.
        engine.Step();
        // Drops "loaded", leaving only what the show itself causes.
        heard.clear();
        ASSERT_TRUE(sim->Show(ad));
        Seconds(2);
        // Both branches matter: an ad must still be on screen for "stay" and "end", and must be
        // gone for "close".
        ASSERT_EQ(sim->ScreenAd().has_value(),
                  std::string(c.viewer) == "stay" || std::string(c.viewer) == "end")
            << c.viewer;
        if (std::string(c.hand) == "close") sim->CloseScreenAd();
        if (std::string(c.hand) == "finish") sim->FinishScreenAd();
        Seconds(3);
        EXPECT_EQ(Heard(), c.heard) << c.viewer << " " << c.hand;
        EXPECT_FALSE(sim->ScreenAd()) << c.viewer;
        EXPECT_FALSE(sim->IsLoaded(ad)) << "a shown ad must be loaded again";
        sim->Destroy(ad);
    }
}

TEST_F(AdNetworkSimTest, ShowFailuresAndAnSdkThatNeverAnswersAShow) {
    AdSimBehaviour& rule = sim->Rule(SimNetwork::Unity, SimFormat::Interstitial);
    rule.latency = 0;
    rule.showFail = 1;
    const SimAdId failing = Make(SimFormat::Interstitial, SimNetwork::Unity);
    sim->Load(failing);
    engine.Step();
    // Showing an ad that was not loaded is refused at once by the return value. The failing show
    // below is accepted instead, and its failure arrives as an event on the next step.
    EXPECT_FALSE(sim->Show(Make(SimFormat::Interstitial, SimNetwork::Unity))) << "not loaded";
    EXPECT_TRUE(sim->Show(failing));
    engine.Step();
    EXPECT_EQ(Heard(), "loaded, showFailed");
    EXPECT_FALSE(sim->ScreenAd());

    heard.clear();
    rule.showFail = 0;
    // The silence covers shows only, so the load still answers. The show then brings no event at
    // all, not even "opened", however long the game waits.
    rule.silent = AdSimBehaviour::Silent::Show;
    sim->Load(failing);
    engine.Step();
    sim->Show(failing);
    Seconds(10);
    EXPECT_EQ(Heard(), "loaded");
}

TEST_F(AdNetworkSimTest, ClicksAndDestroyedObjectsHearNothingMore) {
    AdSimBehaviour& rule = sim->Rule(SimNetwork::AdMob, SimFormat::Banner);
    rule.latency = 0;
    const SimAdId banner = Make(SimFormat::Banner);
    sim->Load(banner);
    engine.Step();
    sim->SetBannerVisible(banner, true);
    ASSERT_EQ(sim->VisibleBanners().size(), 1u);
    EXPECT_TRUE(sim->ClickAd());
    engine.Step();
    EXPECT_EQ(Heard(), "loaded, opened, clicked");

    heard.clear();
    sim->Load(banner);
    // The load is still unanswered here, since answers wait for a step. Destroying the ad must
    // cancel that answer and also take the visible banner away, leaving nothing to click.
    sim->Destroy(banner);
    Seconds(1);
    EXPECT_EQ(Heard(), "");
    EXPECT_TRUE(sim->VisibleBanners().empty());
    EXPECT_FALSE(sim->ClickAd());
}

TEST(AdNetworkSimSeedTest, TheSameSeedGivesTheSameFills) {
    auto fills = [&](uint32_t seed) {
        Engine e2;  // a fresh world per run
        GameObject* go = GameObject::Create("AdNetworks");
        // The object is inactive while the component is added, so the seed is in place before the
        // component becomes active.
        go->SetActive(false);
        auto* s = go->AddComponent<AdNetworkSim>();
        s->seed = seed;
        go->SetActive(true);
        s->Rule(SimNetwork::AdMob, SimFormat::Interstitial) = {.latency = 0, .fill = 0.5f};
        std::string out;
        for (int i = 0; i < 24; ++i) {
            // No callbacks are given; the result of each load is read through IsLoaded and kept as
            // one digit.
            const SimAdId ad = s->Create(SimNetwork::AdMob, SimFormat::Interstitial, "u", {});
            s->Load(ad);
            e2.Step();
            out += s->IsLoaded(ad) ? '1' : '0';
        }
        return out;
    };
    const std::string a = fills(7);
    EXPECT_EQ(a, fills(7));
    EXPECT_NE(a, fills(8));
    // With a half fill both outcomes must appear among the 24 loads; a run of all hits or all
    // misses would make the equal strings above prove nothing. The seeds are fixed, so the outcome
    // does not vary between runs.
    EXPECT_NE(a.find('0'), std::string::npos);
    EXPECT_NE(a.find('1'), std::string::npos);
}

TEST(AdSimConfigTest, FileFaultsNameTheFileAndField) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"[1]", "sim.json: must be a JSON object"},
        {"{\"admob\": {\"banner\": {\"fill\": 2}}}",
         "sim.json: admob.banner: field \"fill\" must be a number in [0, 1]"},
        {"{\"fb\": {\"big_banner\": {}}}", "sim.json: fb: fb serves no format \"big_banner\""},
        {"{\"ironsource\": {}}", "sim.json: unknown network \"ironsource\""},
        {"{\"unity\": {\"rewarded\": {\"viewer\": \"skip\"}}}",
         "sim.json: unity.rewarded: field \"viewer\" must be"},
        {"{\"admob\": {\"interstitial\": {\"latncy\": 1}}}",
         "sim.json: admob.interstitial: unknown field \"latncy\""},
        {"{\"admob\": {\"rewarded\": {\"latency\": -1}}}",
         "sim.json: admob.rewarded: field \"latency\" must be"},
        {"{\"admob\": ", "sim.json: not valid JSON"},
    };
    // Each message is matched as a part of the error text, so some cases give only its start. An
    // accepted text is a non-fatal failure, which lets the remaining cases run.
    for (const Case& c : cases) {
        try {
            AdSimConfig::Parse(c.text, "sim.json");
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const AdSimError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(AdSimConfigTest, ReadsTheFileAndConsoleValues) {
    // "_about" is accepted although other unknown names are refused, and "adapter" sits beside the
    // formats of its network.
    const AdSimConfig c = AdSimConfig::Parse(
        R"({"_about": "x", "display_scale": 2, "admob": {"adapter": "Mediated", "rewarded": {"fill": 0.25, "viewer": "stay", "silent": "show"}}})",
        "sim.json");
    EXPECT_EQ(c.displayScale, 2);
    EXPECT_EQ(c.adapterClass.at(SimNetwork::AdMob), "Mediated");
    const AdSimBehaviour& r = c.behaviours.at(SimNetwork::AdMob).at(SimFormat::Rewarded);
    EXPECT_EQ(r.fill, 0.25f);
    EXPECT_EQ(r.viewer, AdSimBehaviour::Viewer::Stay);
    EXPECT_EQ(r.silent, AdSimBehaviour::Silent::Show);
    // Networks the file leaves out still have an entry for their formats; at() would throw
    // otherwise.
    EXPECT_EQ(c.behaviours.at(SimNetwork::Unity).at(SimFormat::Banner).fill, 1) << "untouched stay default";

    AdSimBehaviour b;
    EXPECT_TRUE(AdSimConfig::Set(b, "latency", "2.5"));
    EXPECT_EQ(b.latency, 2.5f);
    // Set reports a bad value through its Status where Parse throws, and its message has no file
    // or network in front. An error code must be a whole number, so 1.5 is refused too.
    const Status refused = AdSimConfig::Set(b, "fill", "lots");
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.error, "field \"fill\" must be a number in [0, 1]");
    EXPECT_FALSE(AdSimConfig::Set(b, "error", "1.5"));
    EXPECT_EQ(b.latency, 2.5f) << "a refused value changes nothing";
}

}  // namespace
