// The attribution start-up: the deep link is asked for once per install, reported inside its date
// window, and only a click on a TikTok or Kwai for Business link lets the install be reported.
#include "analytics/TenjinScript.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/sdk/AttributionSdkStandIn.h"
#include "platform/store/PlayerPrefs.h"

using namespace pw;

namespace {

// Twenty-six capitals and six digits make 32 characters. The same text in lower case, or one
// character shorter or longer, is refused further down.
constexpr const char* kKey = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";

class TenjinScriptTest : public ::testing::Test {
protected:
    /// A new launch with `deepLink` as the install's data: the script starts and the answer arrives.
    TenjinScript& Launch(AttributionSdk::DeepLinkData deepLink, const std::string& key = kKey) {
        auto sdk = std::make_unique<AttributionSdkStandIn>(std::move(deepLink));
        attribution = sdk.get();
        engine.SetAttribution(std::move(sdk));
        GameObject* go = GameObject::Create("Tenjin");
        // The object stays inactive until the key is set; activating it first would let the script
        // start without the key under test.
        go->SetActive(false);
        auto* t = go->AddComponent<TenjinScript>();
        t->m_apiKey = key;
        go->SetActive(true);
        engine.Frames(2);  // Start, then the SDK's answer on the main loop
        return *t;
    }

    // Declared before the engine, so it is built first and destroyed last, and the engine's whole
    // lifetime falls inside the capture.
    LogCapture log;
    Engine engine;
    AttributionSdkStandIn* attribution = nullptr;
};

TEST_F(TenjinScriptTest, OnlyAClickOnATargetNetworksLinkReportsTheInstall) {
    struct Case {
        AttributionSdk::DeepLinkData data;
        bool connects;
    };
    // Letter case is ignored in both values, but "yes" does not count as true, and a missing key
    // fails just as a wrong value does.
    const std::vector<Case> cases = {
        {{{"clicked_tenjin_link", "TRUE"}, {"ad_network", "tiktok"}}, true},
        {{{"clicked_tenjin_link", "true"}, {"ad_network", "KWAI FOR BUSINESS"}}, true},
        {{{"clicked_tenjin_link", "false"}, {"ad_network", "tiktok"}}, false},
        {{{"ad_network", "TikTok"}}, false},
        {{{"clicked_tenjin_link", "true"}, {"ad_network", "Facebook"}}, false},
        {{{"clicked_tenjin_link", "true"}}, false},
        {{{"clicked_tenjin_link", "yes"}, {"ad_network", "TikTok"}}, false},
        {{}, false},
    };
    for (const Case& c : cases) {
        // Without this the flag saved by the first case would stop the next one from asking, and
        // its request count would be 0 instead of 1.
        PlayerPrefs::DeleteAll();
        Launch(c.data);
        EXPECT_EQ(attribution->deepLinkRequests(), 1);
        EXPECT_EQ(attribution->connects(), c.connects ? 1 : 0) << c.data.size() << " keys";
        EXPECT_EQ(attribution->storeType(),
                  c.connects ? std::optional<int>(AttributionSdk::kGooglePlay) : std::nullopt);
    }
    // No case spells the value "True", so this line shows the parsed flag, while the network name
    // below is logged exactly as delivered.
    EXPECT_TRUE(log.Contains("===> DeferredDeeplinkCallback ---> clicked_tenjin_link: True"));
    EXPECT_TRUE(log.Contains("===> DeferredDeeplinkCallback ---> adNetwork: KWAI FOR BUSINESS"));
}

TEST_F(TenjinScriptTest, TheDeepLinkIsAskedForOncePerInstall) {
    TenjinScript& first = Launch({{"clicked_tenjin_link", "true"}, {"ad_network", "TikTok"}});
    EXPECT_TRUE(first.TenjinHasConnected.Value());
    EXPECT_EQ(PlayerPrefs::GetInt("TenjinHasConnected", 0), 1) << "written before the answer arrives";
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);
    EXPECT_EQ(attribution->deepLinkRequests(), 1) << "a resume on the same install asks nothing";

    // The prefs are not cleared here, so the saved flag carries over. The data would otherwise
    // qualify, which makes the flag the reason for both zeros.
    Launch({{"clicked_tenjin_link", "true"}, {"ad_network", "TikTok"}});  // the second launch
    EXPECT_EQ(attribution->deepLinkRequests(), 0);
    EXPECT_EQ(attribution->connects(), 0);
}

TEST_F(TenjinScriptTest, ABadKeyIsNeverLoggedInFullAndKeepsTheRequestForLater) {
    // The length is right, so the refusal comes from the lower-case letters.
    const std::string wrong = "abcdefghijklmnopqrstuvwxyz012345";
    TenjinScript& t = Launch({}, wrong);
    EXPECT_EQ(attribution->deepLinkRequests(), 0);
    EXPECT_FALSE(t.TenjinHasConnected.Value()) << "the install's only request is not spent on a refused key";
    // Four characters and the length are enough to recognise a mistyped key; the loop below then
    // checks that no captured line holds it whole.
    EXPECT_TRUE(log.Contains("\"abcd...\" (32 characters)"));
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find(wrong), std::string::npos) << line;
    t.m_apiKey = kKey;
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);
    EXPECT_EQ(attribution->deepLinkRequests(), 1) << "a resume tries again";
    // The lengths are 0, 31 and 33, on either side of the accepted 32.
    for (const char* key : {"", "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345X"})
        EXPECT_FALSE(TenjinScript::IsValidApiKey(key)) << key;
}

TEST_F(TenjinScriptTest, TheReportWindowComparesEachPartOfTheDateOnItsOwn) {
    struct Case {
        int y, m, d;
        bool in;
    };
    // 2020-10-1 comes before the accepted 2021-9-30 yet is out, because month 10 fails by itself;
    // 2021-9-31 fails by its day in the same way.
    for (const Case& c : std::vector<Case>{{2021, 9, 30, true},
                                           {2020, 1, 1, true},
                                           {2021, 9, 31, false},
                                           {2020, 10, 1, false},
                                           {2021, 12, 5, false},
                                           {2022, 1, 1, false},
                                           {2026, 12, 23, false}})
        EXPECT_EQ(TenjinScript::InReportWindow(c.y, c.m, c.d), c.in) << c.y << "-" << c.m << "-" << c.d;
}

TEST(DeepLinkSettingTest, OnlyAnObjectOfTextsIsAccepted) {
    struct Case {
        const char* text;
        bool ok;
        const char* errorMentions;
    };
    // Numbers and booleans pass as values, but a nested object is refused with an error naming its
    // key. Malformed text and a well-formed array get different messages.
    for (const Case& c :
         std::vector<Case>{{R"({"ad_network":"TikTok","campaign_id":7,"is_first_session":true})", true, ""},
                           {"{}", true, ""},
                           {"[1,2]", false, "JSON object"},
                           {"{broken", false, "not valid JSON"},
                           {R"({"ad_network":{"name":"x"}})", false, "ad_network"}}) {
        auto data = AttributionSdkStandIn::ParseDeepLink(c.text);
        EXPECT_EQ(bool(data), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_NE(data.error.find(c.errorMentions), std::string::npos) << data.error;
        }
    }
    // "b" comes first on purpose: sorting the keys would break the comparison. The number 2 must
    // arrive as the text "2".
    auto data = AttributionSdkStandIn::ParseDeepLink(R"({"b":"1","a":2})");
    ASSERT_TRUE(data);
    EXPECT_EQ(*data, (AttributionSdk::DeepLinkData{{"b", "1"}, {"a", "2"}})) << "in the order delivered";
}

}  // namespace
