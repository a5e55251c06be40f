/*
 * Writes small settings files, loads each through ServiceSettings::Load, and checks both the
 * values kept and what is logged about the rest.
 */
#include "app/ServiceSettings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Log.h"
#include "support/TempDir.h"

namespace pw {
namespace {

TEST(ServiceSettingsTest, ReadsWhatIsValidAndNamesWhatIsNot) {
    struct Case {
        const char* text;  // nullptr: no file
        const char* remote;
        const char* country;
        const char* complaint;  // "" when none
    };
    // Faults are judged member by member: a numeric "remote_config" is dropped while "br" beside
    // it is kept. A missing file yields empty settings without a complaint.
    const Case cases[] = {
        {nullptr, "", "", ""},
        {R"({"remote_config": "http://127.0.0.1:8080/rc.json", "country": "tr"})",
         "http://127.0.0.1:8080/rc.json", "tr", ""},
        {R"({"country": "turkey"})", "", "", "\"country\" must be two letters (like \"tr\"), not \"turkey\""},
        {R"({"remote_config": 5, "country": "br"})", "", "br",
         "\"remote_config\" must be a string, not a JSON number"},
        {R"({"contry": "tr"})", "", "", "unknown member \"contry\""},
        {"{ broken", "", "", "not valid JSON"},
        {"[]", "", "", "is a JSON array, not an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(no file)");
        // A new directory per case, so no file from an earlier case is found.
        test::TempDir dir;
        const auto file = dir / ServiceSettings::kFileName;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load reads it.
        if (c.text) std::ofstream(file) << c.text;
        LogCapture log;
        const ServiceSettings s = ServiceSettings::Load(file);
        EXPECT_EQ(s.remoteConfig, c.remote);
        EXPECT_EQ(s.country, c.country);
        // An empty complaint demands a silent log, not just any log.
        if (*c.complaint)
            EXPECT_TRUE(log.Contains(c.complaint)) << (log.Lines().empty() ? "" : log.Lines().front());
        else
            EXPECT_TRUE(log.Lines().empty());
    }
}

}  // namespace
}  // namespace pw
