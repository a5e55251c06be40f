/*
 * Decides from the device model first and the screen size second, so a matching model never
 * reaches the size test.
 */
#include "framework/DeviceUtil.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/system/DeviceInfo.h"

namespace pw {

bool DeviceUtil::IsIphoneXDevice() {
    const std::string_view model = DeviceInfo::deviceModel();
    if (model.starts_with("iPhone10") || model.starts_with("iPhone11")) return true;
    // Sizes must match exactly, which is why both orientations are listed.
    constexpr std::array<glm::ivec2, 4> kNotchedScreens{
        {{2436, 1125}, {1125, 2436}, {720, 1560}, {1560, 720}}};
    return std::find(kNotchedScreens.begin(), kNotchedScreens.end(), DeviceInfo::screenSize()) !=
           kNotchedScreens.end();
}

}  // namespace pw
