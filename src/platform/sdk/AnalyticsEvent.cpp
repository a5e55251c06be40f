#include "platform/sdk/AnalyticsEvent.h"

#include <cmath>
#include <ctime>

#include <spdlog/fmt/fmt.h>

namespace pw {

namespace {

std::string IsoUtc(int64_t ms) {
    const std::time_t secs = static_cast<std::time_t>(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
    std::tm utc{};
    gmtime_r(&secs, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &utc);
    return fmt::format("{}.{:03}Z", buf, static_cast<int>(ms - static_cast<int64_t>(secs) * 1000));
}

}  // namespace

nlohmann::ordered_json AnalyticsEvent::ToJson() const {
    nlohmann::ordered_json j;
    j["session"] = session;
    j["seq"] = seq;
    j["wall"] = IsoUtc(wallMs);
    j["time"] = std::round(gameTime * 1000.0) / 1000.0;  // game time is kept in floats: ms is its precision
    j["kind"] = kind;
    j["status"] = status;
    j["texts"] = texts;
    // Scores, amounts and durations are whole numbers in this game; keep them so in the export.
    if (!value)
        j["value"] = nullptr;
    else if (std::floor(*value) == *value && std::fabs(*value) < 9.0e15)
        j["value"] = static_cast<int64_t>(*value);
    else
        j["value"] = *value;
    j["dimension"] = dimension;
    return j;
}

}  // namespace pw
