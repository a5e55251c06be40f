#include "profile/UTC.h"

#include <ctime>
#include <limits>

namespace pw {

namespace {

using namespace std::chrono;

// 1970-01-01 00:00 universal time as this device's clock showed it (honours TZ).
local_seconds LocalEpoch() {
    const std::time_t zero = 0;
    std::tm tm{};
    localtime_r(&zero, &tm);
    const local_days day{year{tm.tm_year + 1900} / (tm.tm_mon + 1) / tm.tm_mday};
    return day + hours{tm.tm_hour} + minutes{tm.tm_min} + seconds{tm.tm_sec};
}

int64_t SecondsSinceLocalEpoch(UTC::DateTime time) {
    return duration_cast<seconds>(time - LocalEpoch()).count();  // duration_cast truncates toward zero
}

}  // namespace

int32_t UTC::ConvertDateTimeInt(DateTime time) {
    const int64_t s = SecondsSinceLocalEpoch(time);
    constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(s < lo ? lo : s > hi ? hi : s);
}

UTC::DateTime UTC::ConvertIntDatetime(int64_t utc) { return LocalEpoch() + seconds{utc} + hours{8}; }

UTC::DateTime UTC::GetEastEighthDistrictDateTime() {
    return GetEastEighthDistrictDateTime(system_clock::now());
}

UTC::DateTime UTC::GetEastEighthDistrictDateTime(system_clock::time_point now) {
    // The universal time as a plain date-time, counted from the local-zone epoch and added back to
    // it: the zone cancels out. The count is kept in 64 bits so this stays right after 2038.
    const DateTime universal{now.time_since_epoch()};
    return ConvertIntDatetime(SecondsSinceLocalEpoch(universal));
}

}  // namespace pw
