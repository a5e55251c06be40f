#include "platform/system/DeviceInfo.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"

namespace pw {

namespace {
// The device is one per process, like the hardware it describes.
std::string& Model() {
    static std::string model = "Desktop";
    return model;
}
std::optional<SafeInsets>& Insets() {
    static std::optional<SafeInsets> insets;
    return insets;
}
// A cut-out phone's status bar is about 36 dp and its gesture bar about 18 dp on a ~400 dp-wide
// screen: 9 % and 4.5 % of the width.
constexpr float kCutoutTop = 0.09f;
constexpr float kGestureBottom = 0.045f;
}  // namespace

const std::string& DeviceInfo::deviceModel() { return Model(); }
void DeviceInfo::SetDeviceModel(std::string model) { Model() = std::move(model); }
glm::ivec2 DeviceInfo::screenSize() { return Engine::Get().input().screenSize(); }

SafeInsets DeviceInfo::safeInsets() { return Insets() ? *Insets() : DefaultSafeInsets(screenSize()); }
void DeviceInfo::SetSafeInsets(std::optional<SafeInsets> insets) { Insets() = insets; }

SafeInsets DeviceInfo::DefaultSafeInsets(glm::ivec2 screen) {
    // Taller than 18:9 (height more than twice the width).
    if (screen.x <= 0 || screen.y <= 2 * screen.x) return {};
    return {static_cast<int>(std::lround(screen.x * kCutoutTop)),
            static_cast<int>(std::lround(screen.x * kGestureBottom))};
}

}  // namespace pw
