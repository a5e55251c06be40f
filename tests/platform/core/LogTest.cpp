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
