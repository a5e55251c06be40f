#pragma once
// One event as the analytics SDK queues it on the device and sends it to the service.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pw {

struct AnalyticsEvent {
    std::string session;             ///< id of the process run that sent it
    int64_t seq = 0;                 ///< 1, 2, ... within its session
    int64_t wallMs = 0;              ///< wall-clock time, milliseconds since 1970-01-01 UTC
    double gameTime = 0;             ///< game time in seconds when it was sent
    std::string kind;                ///< "progression", "design", "resource" or "ad"
    std::string status;              ///< Start/Complete/Fail, Source/Sink, the ad action; empty for design
    std::vector<std::string> texts;  ///< see AnalyticsSdk for each kind's texts
    std::optional<double> value;     ///< score, amount or ad duration (ms); none when not sent
    std::string dimension;           ///< the first custom dimension when it was sent; empty if unset

    /// The export form: one JSON object with the fields above ("wall" as ISO 8601 UTC text).
    nlohmann::ordered_json ToJson() const;
};

}  // namespace pw
