#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace pw {
namespace {

TEST(LogTest, CaptureSeesPayloadsAndQuietKeepsStderrClean) {
    testing::internal::CaptureStderr();
    {
        LogCapture outer;
        Log().error("first {}", 1);
        {
            LogCapture inner(false);  // a loud capture inside a quiet one stays quiet
            Log().warn("second");
            EXPECT_EQ(inner.Lines(), std::vector<std::string>{"second"});
        }
        EXPECT_EQ(outer.Lines(), (std::vector<std::string>{"first 1", "second"}));
        EXPECT_TRUE(outer.Contains("irst"));
        EXPECT_FALSE(outer.Contains("third"));
    }
    Log().error("after");  // stderr is back once the quiet capture is gone
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("first"), std::string::npos);
    EXPECT_EQ(err.find("second"), std::string::npos);
    EXPECT_NE(err.find("after"), std::string::npos);
}

TEST(LogTest, LoudCaptureAlsoWritesStderr) {
    testing::internal::CaptureStderr();
    {
        LogCapture log(false);
        Log().info("shown");
        EXPECT_TRUE(log.Contains("shown"));
    }
    EXPECT_NE(testing::internal::GetCapturedStderr().find("shown"), std::string::npos);
}

}  // namespace
}  // namespace pw

// A message leaves as one line of valid UTF-8: an integrity report's newlines and a damaged file's raw
// bytes are escaped, valid text (accents, emoji, tabs) is kept.
TEST(LogTest, EveryMessageIsOneLineOfValidUtf8) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"plain\ttext", "plain\ttext"},
        {"*** in database main ***\nPage 2: free space corruption",
         "*** in database main ***\\nPage 2: free space corruption"},
        {"a\r\nb", "a\\r\\nb"},
        {"key \xff\xfe end", "key \\xff\\xfe end"},
        {"caf\xc3\xa9 \xf0\x9f\x8d\x8e", "caf\xc3\xa9 \xf0\x9f\x8d\x8e"},
        {"cut \xc3", "cut \\xc3"},
        {"overlong \xc0\xaf surrogate \xed\xa0\x80", "overlong \\xc0\\xaf surrogate \\xed\\xa0\\x80"},
        {std::string("nul \0 bell \a", 12), "nul \\x00 bell \\x07"},
    };
    for (const auto& c : cases) EXPECT_EQ(pw::OneLogLine(c.in), c.out) << c.in;
    pw::LogCapture log;
    pw::Log().error("prefs: line one\nline two \xff");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], "prefs: line one\\nline two \\xff");
}
