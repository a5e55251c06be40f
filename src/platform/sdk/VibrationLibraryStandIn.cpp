#include "platform/sdk/VibrationLibraryStandIn.h"

#include <spdlog/fmt/fmt.h>

#include "platform/system/DeviceServices.h"

namespace pw {

void VibrationLibraryStandIn::SetVibrator(const std::string& carrier, const std::array<int64_t, 2>& pattern,
                                          int32_t repeat) {
    m_services.Record(fmt::format("SetVibrator {} {} {} {}", carrier, pattern[0], pattern[1], repeat));
    // Pattern: wait pattern[0] ms, then vibrate pattern[1] ms; a 30 ms buzz is a light shake.
    m_services.Rumble(0.2f, 0.5f, float(pattern[1]) / 1000.0f);
}

void VibrationLibraryStandIn::Vibrate() {
    m_services.Record("Vibrate");
    m_services.Rumble(0.8f, 0.8f, 0.4f);  // a phone's default buzz lasts about 0.4 s
}

}  // namespace pw
