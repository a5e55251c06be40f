#include "platform/system/DeviceInfo.h"

#include <cmath>

#include "platform/core/CallerCheck.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"

namespace pw {

namespace {
constexpr const char* kDesktop = "Desktop";
// What the platform reports, as one engine's game sees it.
struct Reported {
    std::string model = kDesktop;
    std::optional<SafeInsets> insets;
};
// A caller bug with no engine current: then null.
Reported* Report(const char* setter) {
    if (!CallerCheck(Engine::Exists(), setter)) return nullptr;
    return &Engine::Get().Own<Reported>();
}
// A cut-out phone's status bar is about 36 dp and its gesture bar about 18 dp on a ~400 dp-wide
// screen: 9 % and 4.5 % of the width.
constexpr float kCutoutTop = 0.09f;
constexpr float kGestureBottom = 0.045f;
}  // namespace

const std::string& DeviceInfo::deviceModel() {
    static const std::string desktop = kDesktop;
    return Engine::Exists() ? Engine::Get().Own<Reported>().model : desktop;
}
void DeviceInfo::SetDeviceModel(std::string model) {
    if (Reported* r = Report("DeviceInfo::SetDeviceModel with no engine current"))
        r->model = std::move(model);
}
glm::ivec2 DeviceInfo::screenSize() { return Engine::Get().input().screenSize(); }

SafeInsets DeviceInfo::safeInsets() {
    const std::optional<SafeInsets>& set = Engine::Get().Own<Reported>().insets;
    return set ? *set : DefaultSafeInsets(screenSize());
}
void DeviceInfo::SetSafeInsets(std::optional<SafeInsets> insets) {
    if (Reported* r = Report("DeviceInfo::SetSafeInsets with no engine current")) r->insets = insets;
}

SafeInsets DeviceInfo::DefaultSafeInsets(glm::ivec2 screen) {
    // Taller than 18:9 (height more than twice the width).
    if (screen.x <= 0 || screen.y <= 2 * screen.x) return {};
    return {static_cast<int>(std::lround(screen.x * kCutoutTop)),
            static_cast<int>(std::lround(screen.x * kGestureBottom))};
}

}  // namespace pw
