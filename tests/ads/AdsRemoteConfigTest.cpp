#include "ads/AdsRemoteConfig.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ads/AdsFixture.h"
#include "support/LocalHttpServer.h"
#include "support/TempDir.h"

namespace pw {
namespace {

class AdsRemoteConfigTest : public test::AdsFixture {
protected:
    // Asks the engine afresh on each call, because ServeRemote replaces the service and a kept
    // reference would belong to the old one.
    const std::vector<std::string>& ServiceEvents() { return engine.remoteConfig().Events(); }
    static int Count(const std::vector<std::string>& v, const std::string& s) {
        return static_cast<int>(std::count(v.begin(), v.end(), s));
    }
    test::TempDir dir;
};

TEST_F(AdsRemoteConfigTest, BeforeTheServiceIsReadyTheBuiltInDocumentsAnswerForTheCountry) {
    Logger::Enable = true;
    AdsRemoteConfig::EnableFirebase = true;
    AdsRemoteConfig::Init();  // not ready until its completions run on the main loop
    struct Case {
        const char* country;
        // A plain function pointer is enough: the lambda in the "br" row captures nothing, so it
        // converts to one while fixing the placement argument.
        std::string (*read)();
        const char* order;
    };
    // The rows would expose a mix-up of documents: "tr" gives a1,a2,f1,f2,u for banners but
    // f2,f1,u,a1,a2 for interstitials.
    const Case cases[] = {
        {"tr", AdsRemoteConfig::GetBannerOrder, "a1,a2,f1,f2,u"},
        {"us", AdsRemoteConfig::GetBannerOrder, "a2,a1,f1,f2,u"},
        {"cn", AdsRemoteConfig::GetInterstitialOrder, "u,f2,a1,a2,f1"},
        {"de", AdsRemoteConfig::GetInterstitialOrder, "a2,a1,f1,f2,u"},
        {"tr", AdsRemoteConfig::GetInterstitialOrder, "f2,f1,u,a1,a2"},
        {"", AdsRemoteConfig::GetInterstitialOrder, "a2,a1,f1,f2,u"},  // no country: "unknown"
        {"br", [] { return AdsRemoteConfig::GetRewardedVideoOrder(AdPlacement::Revive); },
         "f2,u,f1,a1,a2,a3,f3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.country);
        Locale::SetRegionOverride(c.country);
        // A new capture for each case, so that a country line logged by an earlier row cannot
        // satisfy this one.
        LogCapture lines;
        EXPECT_EQ(c.read(), c.order);
        EXPECT_TRUE(lines.Contains(std::string("[ads]country: ") + (*c.country ? c.country : "unknown")));
        EXPECT_TRUE(lines.Contains("[ads]got local config"));
    }
    EXPECT_TRUE(ServiceEvents().empty()) << "nothing goes to the service's log before it is ready";
    // Both start at 0, so reading 3 and 15 afterwards proves that the call wrote them.
    int start = 0, interval = 0;
    AdsRemoteConfig::GetInterstitialRuler(start, interval);
    EXPECT_EQ(start, 3);
    EXPECT_EQ(interval, 15);
    // Before the service is ready the source is "default". Once it is ready but nothing was
    // fetched, the same 3 and 15 are reported as "local", as the failing-server test shows.
    EXPECT_EQ(AdsRemoteConfig::LastRulerSource(), "default");
}

TEST_F(AdsRemoteConfigTest, StartsInOrderAndReadsTheServersDocumentsOnceFetched) {
    Logger::Enable = true;
    // The fixture sets the region to "de", which neither document names. That forces the banner
    // read onto the document's "default" and leaves the interstitial read without any match.
    ServeRemote(R"({"ad_banner": {"fr": "u", "default": "f1,a1"}, "ad_inter": {"fr": "u"}})",
                dir / "server.json");
    EXPECT_EQ(ServiceEvents().front(), "[vq]init ads");
    const std::vector<std::string> order{"[ads]RemoteConfig configured and ready!", "[ads]Fetching data...",
                                         "[ads]Fetch completed successfully!"};
    auto lines = log.Lines();
    auto at = lines.begin();
    for (const auto& want : order) {
        // Each search resumes at the previous hit, so the lines must appear in this order, though
        // others may lie between them. After a miss the later searches fail too.
        at = std::find(at, lines.end(), want);
        EXPECT_NE(at, lines.end()) << want;
    }
    EXPECT_TRUE(log.Contains("[ads]Remote data loaded and ready (last fetch time"));

    // The server's banner document has no "de" but a default: a remote read.
    EXPECT_EQ(AdsRemoteConfig::GetBannerOrder(), "f1,a1");
    EXPECT_EQ(ServiceEvents().back(), "remote ad config");
    // Its interstitial document has neither: the default order, a remote read and then a local one.
    EXPECT_EQ(AdsRemoteConfig::GetInterstitialOrder(), "a1,a2,f1,f2,u");
    // The interstitial read adds two events, so the remote one is now second from the end.
    EXPECT_EQ(ServiceEvents()[ServiceEvents().size() - 2], "remote ad config");
    EXPECT_EQ(ServiceEvents().back(), "local ad config");
    // A key the server lacks answers its in-app default (the built-in document: a local read).
    EXPECT_EQ(AdsRemoteConfig::GetRewardedVideoOrder(AdPlacement::Coin), "f2,u,f1,a1,a2");
    EXPECT_EQ(ServiceEvents().back(), "local ad config");
}

TEST_F(AdsRemoteConfigTest, AFailingServerLeavesTheInAppDefaultsAndOneLineNamingIt) {
    using test::LocalHttpServer;
    LocalHttpServer error500({.status = 500, .body = "oops"});
    LocalHttpServer garbage({.status = 200, .body = "<html>"});
    LocalHttpServer slow({.hang = true});
    struct Case {
        std::string url, reason;
    };
    // One row for each way a fetch can fail: an error status, a body that is not JSON, a server
    // that never answers, and an address with no server up.
    const Case cases[] = {{error500.Url(), "HTTP 500"},
                          {garbage.Url(), "not valid JSON"},
                          {slow.Url(), "no answer within 0.3 s"},
                          {LocalHttpServer::DownUrl(), "127.0.0.1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        LogCapture lines;
        // The short timeout keeps the hanging server from holding up the test, and its 0.3 s is
        // part of the reason text expected above.
        engine.SetRemoteConfig(std::make_unique<RemoteConfigStandIn>(
            RemoteConfigStandIn::Options{.source = c.url, .timeoutSeconds = 0.3f}));
        AdsRemoteConfig::EnableFirebase = true;
        AdsRemoteConfig::Init();
        // Waits for the Failure status, with a bound. 3000 sleeps of 1 ms give at least three
        // seconds, ten times the timeout, and the sleep is needed because the fetch takes real
        // time, not engine time.
        for (int i = 0; i < 3000 && engine.remoteConfig().Info().lastFetchStatus != LastFetchStatus::Failure;
             ++i) {
            engine.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Readiness does not depend on the fetch: the service is initialized even though no server
        // document arrived, and the getters answer from the in-app defaults.
        EXPECT_TRUE(AdsRemoteConfig::isFirebaseInitialized);
        EXPECT_EQ(AdsRemoteConfig::GetBannerOrder(), "a1,a2,f1,f2,u");
        int start = 0, interval = 0;
        AdsRemoteConfig::GetInterstitialRuler(start, interval);
        EXPECT_EQ(start, 3);
        EXPECT_EQ(interval, 15);
        EXPECT_EQ(AdsRemoteConfig::LastRulerSource(), "local");
        int failures = 0;
        for (const auto& l : lines.Lines())
            if (l.find("remote-config: fetch from server " + c.url + " failed: ") != std::string::npos) {
                ++failures;
                EXPECT_NE(l.find(c.reason), std::string::npos) << l;
            }
        // Exactly one line for each server. The URL is part of the searched text, so another
        // server's failure is not counted.
        EXPECT_EQ(failures, 1);
    }
}

TEST_F(AdsRemoteConfigTest, AnUnavailableServiceLeavesTheBuiltInDocumentsForTheRun) {
    engine.SetRemoteConfig(std::make_unique<RemoteConfigStandIn>(
        RemoteConfigStandIn::Options{.dependencies = DependencyStatus::UnavailableMissing}));
    Logger::Enable = true;
    AdsRemoteConfig::EnableFirebase = true;
    AdsRemoteConfig::Init();
    engine.Frames(5);
    // The flag alone could also mean that too few frames had run. The log line checked next proves
    // that the dependency check did finish and was refused.
    EXPECT_FALSE(AdsRemoteConfig::isFirebaseInitialized);
    EXPECT_TRUE(log.Contains("[ads]Could not resolve all Firebase dependencies: UnavailableMissing"));
    EXPECT_EQ(AdsRemoteConfig::GetBannerOrder(), "a1,a2,f1,f2,u");
}

TEST_F(AdsRemoteConfigTest, BadDocumentsFallBackWithOneWarningNamingKeyAndProblem) {
    struct Case {
        std::string banner;  // the server's "ad_banner" value, as text
        std::string order;
        std::string warning;
    };
    // The first four rows cannot be used and fall back to the built-in order. The last is
    // different: an empty string for "de" is warned about but still returned, and neither the
    // document's "default" nor the built-in order replaces it.
    const Case cases[] = {
        {"not json", "a1,a2,f1,f2,u", "ad_banner: the document: not valid JSON"},
        {"[1]", "a1,a2,f1,f2,u", "ad_banner: the document is a JSON array, not an object"},
        {R"({"de": 7})", "a1,a2,f1,f2,u", "ad_banner: member \"de\" is a JSON number, not an order string"},
        {R"({"de": ")" + std::string(300, 'a') + "\"}", "a1,a2,f1,f2,u",
         "member \"de\" is 300 characters long"},
        {R"({"de": "", "default": "u"})", "", "ad_banner: member \"de\" is an empty order string"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.banner.substr(0, 40));
        // The case text goes in as a JSON string, which dump() escapes. The server document
        // therefore stays valid and the fault lies only inside the one parameter.
        nlohmann::json doc{{"ad_banner", c.banner}};
        ServeRemote(doc.dump(), dir / ("bad" + std::to_string(n++) + ".json"));
        LogCapture lines;
        EXPECT_EQ(AdsRemoteConfig::GetBannerOrder(), c.order);
        // The second read must give the same answer without a second warning, which is what the
        // count of 1 below checks.
        EXPECT_EQ(AdsRemoteConfig::GetBannerOrder(), c.order);
        int warnings = 0;
        for (const auto& l : lines.Lines()) warnings += l.find(c.warning) != std::string::npos;
        EXPECT_EQ(warnings, 1) << "one line per problem and run";
    }
}

TEST_F(AdsRemoteConfigTest, TheRulerPicksTheCountryElseTheDefault) {
    struct Case {
        std::string ruler;
        const char* country;
        int start, interval;
        const char* source;
        bool warns;
    };
    // A key is "start|interval" and its value lists the countries it applies to: "5|30": ["us"]
    // gives start 5 and interval 30 in "us". Row two yields 3 and 15, the same as the fallback, so
    // only the source "server" shows that the document was used.
    const Case cases[] = {
        {R"({"5|30": ["us"], "3|15": ["default"]})", "us", 5, 30, "server", false},
        {R"({"5|30": ["us"], "3|15": ["default"]})", "de", 3, 15, "server", false},
        {R"({"4|20": ["default"], "6|40": ["default", "de"]})", "de", 6, 40, "server", false},  // later wins
        {R"({"4|20": ["default"]})", "", 4, 20, "server", false},                               // "unknown"
        {R"({"7": ["de"]})", "de", 3, 15, "default", true},
        {R"({"-3|15": ["default"]})", "de", 3, 15, "default", true},
        {R"({"3|x": ["default"]})", "de", 3, 15, "default", true},
        {R"({" 8|25 ": ["de"]})", "de", 8, 25, "server", false},  // trimmed
        {R"({"9|9": ["de"], "bad": 1, "2|2": ["default"]})", "de", 9, 9, "server",
         true},  // country found before the fault
        {R"({"2|2": ["default"], "bad": 1})", "de", 3, 15, "default",
         true},                                                  // the default is not consulted then
        {R"({"5|30": ["us"]})", "de", 3, 15, "default", false},  // ruler:null
        {"garbage", "de", 3, 15, "default", true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ruler + " in " + c.country);
        Locale::SetRegionOverride(c.country);
        nlohmann::json doc{{"ad_inter_country", c.ruler}};
        ServeRemote(doc.dump(), dir / ("ruler" + std::to_string(n++) + ".json"));
        LogCapture lines;
        int start = 0, interval = 0;
        AdsRemoteConfig::GetInterstitialRuler(start, interval);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(interval, c.interval);
        EXPECT_EQ(AdsRemoteConfig::LastRulerSource(), c.source);
        // Compared both ways, so a usable ruler must also stay silent. A ruler that merely has no
        // entry for the country falls back without a warning, since nothing in it is malformed.
        EXPECT_EQ(lines.Contains("ad_inter_country:"), c.warns);
    }
}

TEST_F(AdsRemoteConfigTest, LevelListsKeepOnlyTheNumbers) {
    // The first list loses "x" and the blank before 4, leaving 1, 4 and 9. The second holds no
    // number at all, so it stays unset and does not become an empty list.
    ServeRemote(R"({"config_level_a": "1| 4|x|9", "config_level_b": "  "})", dir / "levels.json");
    EXPECT_FALSE(AdsRemoteConfig::CanGetLevelRemoteConfig());
    ASSERT_TRUE(AdsRemoteConfig::StageListA);
    EXPECT_EQ(*AdsRemoteConfig::StageListA, (std::vector<int>{1, 4, 9}));
    EXPECT_FALSE(AdsRemoteConfig::StageListB);
    // The base fixture does not reset this static list, so it is cleared here to keep it out of
    // later tests in the same process.
    AdsRemoteConfig::StageListA = std::nullopt;
}

TEST_F(AdsRemoteConfigTest, TheCountryComesFromTheOverrideElseTheLocale) {
    struct Case {
        const char* lang;
        const char* override_;
        const char* country;
    };
    // The country is the part after the underscore, in lower case and without encoding or
    // modifier: "en_US.UTF-8" gives "us" and "de_DE@euro" gives "de". In "zh_Hans_CN" that part is
    // "Hans", so the result is "unknown". An override wins over the locale and is lowered as well,
    // "TR" to "tr".
    const Case cases[] = {
        {"en_US.UTF-8", "", "us"},   {"de_DE@euro", "", "de"},      {"pt_BR", "", "br"},
        {"C", "", "unknown"},        {"POSIX", "", "unknown"},      {"", "", "unknown"},
        {"en_US.UTF-8", "TR", "tr"}, {"zh_Hans_CN", "", "unknown"},
    };
    const char* saved = std::getenv("LANG");
    // Copied at once, because the setenv calls below may invalidate the pointer that getenv
    // returned.
    const std::string keep = saved ? saved : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        setenv("LANG", c.lang, 1);
        // An empty override also clears the "de" set by the fixture; otherwise the locale would
        // never be consulted.
        Locale::SetRegionOverride(c.override_);
        EXPECT_EQ(AdsRemoteConfig::Country(), c.country);
    }
    // A LANG that was not set before is removed again, since an empty value is not the same as
    // none for the tests that follow.
    if (saved)
        setenv("LANG", keep.c_str(), 1);
    else
        unsetenv("LANG");
}

}  // namespace
}  // namespace pw
