#include "platform/DeviceInfo.h"

#include "platform/Engine.h"
#include "platform/Input.h"

namespace pw {

namespace {
// The device is one per process, like the hardware it describes.
std::string& Model() {
    static std::string model = "Desktop";
    return model;
}
}  // namespace

const std::string& DeviceInfo::deviceModel() { return Model(); }
void DeviceInfo::SetDeviceModel(std::string model) { Model() = std::move(model); }
glm::ivec2 DeviceInfo::screenSize() { return Engine::Get().input().screenSize(); }

}  // namespace pw
