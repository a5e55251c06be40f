#pragma once
// Clock helpers for the fixed zone UTC+8, in which the daily notifications are scheduled.
//
// A DateTime is a plain date and time of day with no zone attached (like a wall clock reading).
// The conversions count from the "local-zone epoch": 1970-01-01 00:00 universal time read on this
// device's clock (the TZ setting). Going through both conversions cancels the device's zone.
#include <chrono>
#include <cstdint>

namespace pw {

class UTC {
public:
    using DateTime = std::chrono::local_time<std::chrono::system_clock::duration>;

    /// Whole seconds (truncated toward zero) from the local-zone epoch to `time`. The count is a
    /// signed 32-bit integer, which reaches to early 2038; later dates saturate at its maximum.
    static int32_t ConvertDateTimeInt(DateTime time);
    /// The local-zone epoch plus `utc` seconds plus 8 hours.
    static DateTime ConvertIntDatetime(int64_t utc);
    /// The current date and time in UTC+8, whole seconds: the same on every device at one instant.
    static DateTime GetEastEighthDistrictDateTime();
    /// The same for the instant `now`.
    static DateTime GetEastEighthDistrictDateTime(std::chrono::system_clock::time_point now);
};

}  // namespace pw
