// Start-up of the social SDK through Analysis: the registry learns analysis has started whatever the
// SDK did, and a failing SDK only costs a warning.
#include "analytics/Analysis.h"

#include "analytics/FBWrapper.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/sdk/SocialSdkStandIn.h"
#include "profile/Game.h"

using namespace pw;

namespace {

class AnalysisTest : public ::testing::Test {
protected:
    // Starts the component in the current engine.
    void Launch(SocialSdkStandIn::Script script) {
        auto sdk = std::make_unique<SocialSdkStandIn>("1234567890", script);
        social = sdk.get();
        Engine::Get().SetSocial(std::move(sdk));
        GameObject::Create("Analysis")->AddComponent<Analysis>();
        Engine::Get().Frames(1);
    }
    LogCapture log;
    Engine engine;
    SocialSdkStandIn* social = nullptr;
};

TEST_F(AnalysisTest, EveryOutcomeOfTheSocialSdkMarksAnalysisStarted) {
    struct Case {
        SocialSdkStandIn::Script script;
        int activations;
        bool tracking;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {{.throwOnInit = false, .initSucceeds = true},
         1,
         true,
         "https://www.facebook.com/analytics/1234567890"},
        {{.throwOnInit = false, .initSucceeds = false}, 0, true, "Failed to Initialize the Facebook SDK"},
        {{.throwOnInit = true, .initSucceeds = true}, 0, false, "social SDK: no app id configured"},
    };
    for (const Case& c : cases) {
        Engine start;  // a fresh start, current until the end of the case
        ASSERT_EQ(Analysis::Instance, nullptr);
        Launch(c.script);
        EXPECT_TRUE(Game::IsAnalysisInited());
        EXPECT_EQ(social->activations(), c.activations) << c.logged;
        EXPECT_EQ(social->trackingEnabled(), c.tracking) << c.logged;
        EXPECT_TRUE(log.Contains(c.logged));
        ASSERT_NE(Analysis::Instance, nullptr);
        EXPECT_EQ(Analysis::Instance->list.size(), 1u);
    }
}

TEST_F(AnalysisTest, AnInitialisedSdkIsActivatedAtOnceAndHidingKeepsTrackingOn) {
    Launch({});
    // Turned off first, so that the true below can only come from HideApp.
    social->SetAdvertiserTrackingEnabled(false);
    social->HideApp(false);
    EXPECT_TRUE(social->trackingEnabled());
    FBWrapper().Init();  // a start-up on an initialised SDK
    // One activation comes from Launch and one from the Init above.
    EXPECT_EQ(social->activations(), 2);
}

}  // namespace
