// The build's ad settings file: the shipped one makes every rewarded placement loadable, faults name
// the file and field, and logs only ever see ids masked.
#include <gtest/gtest.h>

#include "ads/AdSettings.h"
#include "platform/sdk/AdNetworkSim.h"

using namespace pw;

namespace {

const std::string kAssets = PACKWISE_ASSET_DIR;

TEST(AdSettingsTest, ShippedSettingsGiveEveryRewardedPlacementAUnit) {
    const auto s = AdSettings::Load(kAssets + "/ads.json");
    ASSERT_TRUE(s) << s.error;
    EXPECT_EQ(s->admob.banners.size(), 1u);
    EXPECT_EQ(s->admob.interstitials.size(), 1u);
    EXPECT_EQ(s->unity.gameId.size(), 7u);
    // A placement must both be listed in rewardedVideoPlacements and have an AdMob unit, which are
    // separate parts of the file. The list is written out by hand, so a new rewarded placement has
    // to be added here to be covered.
    for (AdPlacement p :
         {AdPlacement::Coin, AdPlacement::CoinSkin, AdPlacement::ShopSkin, AdPlacement::ShopCoin,
          AdPlacement::Retry, AdPlacement::SkipReward, AdPlacement::Revive}) {
        EXPECT_NE(std::find(s->rewardedVideoPlacements.begin(), s->rewardedVideoPlacements.end(), p),
                  s->rewardedVideoPlacements.end())
            << static_cast<int>(p);
        // Stops the test here if the placement is missing, since at() on the next line would
        // throw.
        ASSERT_TRUE(s->admob.rewarded.count(p)) << static_cast<int>(p);
        EXPECT_FALSE(s->admob.rewarded.at(p).empty());
    }
    // The shipped simulator file reads too.
    const std::string sim = kAssets + "/ad_sim.json";
    FILE* f = std::fopen(sim.c_str(), "rb");
    ASSERT_TRUE(f);
    std::string text;
    char buf[4096];
    // buf has no terminating zero, so each chunk is appended by the count that fread returned; a
    // count of 0 ends the loop.
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
    std::fclose(f);
    EXPECT_NO_THROW(AdSimConfig::Parse(text, "ad_sim.json"));
}

TEST(AdSettingsTest, FaultsNameTheFileAndField) {
    // Messages are matched as substrings. The "appId" case differs from the accepted "appid" only
    // in case, which shows that an unknown key is an error and is not skipped.
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"admob": {"banners": "x"}})", "ads.json: field \"admob\": field \"banners\" must be an array"},
        {R"({"admob": {"rewarded": {"Gold": ["x"]}}})", "names no placement \"Gold\""},
        {R"({"unity": {"game_id": 4512837}})", "field \"game_id\""},
        {R"({"rewardedVideoPlacements": ["Interstitial"]})", "not a rewarded placement"},
        {R"({"admob": {"appId": "x"}})", "appId"},
        {R"({"admob": )", "ads.json: not valid JSON"},
    };
    for (const Case& c : cases) {
        const auto s = AdSettings::Parse(c.text, "ads.json");
        EXPECT_FALSE(s) << c.text;
        EXPECT_NE(s.error.find(c.message), std::string::npos) << s.error;
    }
    // A file that cannot be opened comes back as an error result like a parse fault does, and
    // still names the file.
    const auto missing = AdSettings::Load("/nonexistent/ads.json");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error.find("ads.json"), std::string::npos);
}

// A long id keeps its first six and last three characters. A seven-character id would be given
// away in full by those nine, so short ids, the empty one included, become three stars.
TEST(AdSettingsTest, MaskedIdsNeverShowTheKeyInFull) {
    EXPECT_EQ(MaskId("ca-app-pub-6280537129431805~5217390264"), "ca-app\u2026264");
    EXPECT_EQ(MaskId("4512837"), "***");
    EXPECT_EQ(MaskId(""), "***");
}

}  // namespace
