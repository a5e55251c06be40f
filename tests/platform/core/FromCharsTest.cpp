// The float reader stands in for std::from_chars where the library lacks it: it must read exactly
// what the standard one reads, stop where it stops and fail where it fails.
#include "platform/core/FromChars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace pw {
namespace {

template <class T>
void ExpectSameAsStandard(const char* text) {
    const char* last = text + std::strlen(text);
    T mine = T(42), standard = T(42);
    const auto a = FromChars(text, last, mine);
    const auto b = std::from_chars(text, last, standard);
    EXPECT_EQ(a.ec, b.ec) << text;
    EXPECT_EQ(a.ptr - text, b.ptr - text) << text;
    if (std::isnan(standard))
        EXPECT_TRUE(std::isnan(mine)) << text;
    else
        EXPECT_EQ(mine, standard) << text;  // bit for bit, and untouched on failure
}

TEST(FromCharsTest, ReadsFloatsAsTheStandardDoes) {
    for (const char* text : {"1.5",    "-0.25",  "3",      "1e3",   "2.5E-2",    "0.1", "123456789.123456789",
                             "1.5x",   "-",      "+1",     " 1",    "",          "abc", ".5",
                             "5.",     "0x10",   "-0x1p3", "inf",   "-infinity", "nan", "1e400",
                             "-1e400", "1e-400", "1e-310", "1e-42", "0e999999",  "1e"}) {
        ExpectSameAsStandard<double>(text);
        ExpectSameAsStandard<float>(text);
    }
}

TEST(FromCharsTest, IntegersGoToTheStandardReader) {
    int v = 0;
    const std::string text = "-17 rest";
    const auto r = FromChars(text.data(), text.data() + text.size(), v);
    EXPECT_EQ(v, -17);
    EXPECT_EQ(r.ptr, text.data() + 3);
}

}  // namespace
}  // namespace pw
