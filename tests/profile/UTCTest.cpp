/*
 * Checks the conversions between instants, wall-clock times at UTC+8 and a 32-bit count of
 * seconds. ScopedZone changes the process's time zone to show which results depend on it: the
 * UTC+8 time of an instant does not, while the second count starts at the local zone's epoch.
 */
#include "profile/UTC.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

namespace pw {
namespace {

using namespace std::chrono;

// Sets the device's zone for the test's lifetime.
class ScopedZone {
public:
    explicit ScopedZone(const char* tz) {
        // Copied into a string, because the pointer from getenv may not survive the setenv below.
        if (const char* old = std::getenv("TZ")) m_old = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ScopedZone() {
        // A variable that was not set before is removed again, not left empty.
        m_old ? setenv("TZ", m_old->c_str(), 1) : unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> m_old;
};

// Builds a wall-clock time that belongs to no zone, unlike Instant, which is a point in UTC.
UTC::DateTime Plain(int y, int mo, int d, int h, int mi, int s) {
    return local_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s};
}

sys_time<milliseconds> Instant(int y, int mo, int d, int h, int mi, int s, int ms) {
    return sys_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s} + milliseconds{ms};
}

TEST(UTCTest, EastEighthDistrictTimeIsTheSameInEveryZone) {
    struct Case {
        sys_time<milliseconds> now;
        UTC::DateTime expected;
    };
    // In the first row 18:45:30 plus 8 hours is 02:45:30 on the next day.
    const Case cases[] = {
        {Instant(2024, 3, 10, 18, 45, 30, 750), Plain(2024, 3, 11, 2, 45, 30)},  // fraction dropped, next day
        {Instant(2040, 6, 1, 0, 0, 0, 0), Plain(2040, 6, 1, 8, 0, 0)},           // past the 32-bit count
    };
    // POSIX zone strings need no zone database: "PWA-9:30" is UTC+9:30, "PWB+7" is UTC-7.
    for (const char* tz : {"UTC0", "PWA-9:30", "PWB+7", "PWC+3PWD,M3.5.0,M10.5.0"}) {
        ScopedZone zone(tz);
        for (const Case& c : cases) {
            EXPECT_EQ(UTC::GetEastEighthDistrictDateTime(c.now), c.expected) << tz;
        }
    }
}

TEST(UTCTest, ConversionsCountFromTheLocalZoneEpoch) {
    {
        ScopedZone zone("PWA-9:30");
        EXPECT_EQ(UTC::ConvertDateTimeInt(Plain(1970, 1, 1, 9, 30, 0)), 0);
        // Count 0 is 09:30 on the local clock, and the way back adds 8 hours to that: 17:30.
        EXPECT_EQ(UTC::ConvertIntDatetime(0), Plain(1970, 1, 1, 17, 30, 0));
    }
    ScopedZone zone("UTC0");
    const UTC::DateTime epoch = Plain(1970, 1, 1, 0, 0, 0);
    EXPECT_EQ(UTC::ConvertDateTimeInt(epoch + milliseconds{1900}), 1);  // truncated toward zero
    EXPECT_EQ(UTC::ConvertDateTimeInt(epoch - milliseconds{1900}), -1);
    EXPECT_EQ(UTC::ConvertDateTimeInt(Plain(2038, 1, 19, 3, 14, 7)), std::numeric_limits<int32_t>::max());
    // One second past the largest 32-bit value stays at that value and doesn't wrap to a negative
    // one.
    EXPECT_EQ(UTC::ConvertDateTimeInt(Plain(2038, 1, 19, 3, 14, 8)), std::numeric_limits<int32_t>::max());
    // A round trip is therefore not neutral: 07:08:09 comes back as 15:08:09.
    EXPECT_EQ(UTC::ConvertIntDatetime(UTC::ConvertDateTimeInt(Plain(2030, 5, 6, 7, 8, 9))),
              Plain(2030, 5, 6, 15, 8, 9));
}

TEST(UTCTest, CurrentTimeIsWholeSecondsEightHoursAhead) {
    // Clock readings on both sides of the call bound the result. They are cut to whole seconds as
    // the result is, or the lower bound could fail by a fraction.
    const auto before = floor<seconds>(system_clock::now());
    const UTC::DateTime now = UTC::GetEastEighthDistrictDateTime();
    const auto after = floor<seconds>(system_clock::now());
    EXPECT_EQ(now.time_since_epoch() % seconds{1}, system_clock::duration::zero());
    EXPECT_GE(now.time_since_epoch(), before.time_since_epoch() + hours{8});
    EXPECT_LE(now.time_since_epoch(), after.time_since_epoch() + hours{8});
}

}  // namespace
}  // namespace pw
