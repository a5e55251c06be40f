#pragma once
// What the game may ask about the device it runs on. The model text stands in for the phone's own
// report (e.g. "iPhone10,3", "iPad7,5", "SM-G960F"); on a desktop it is "Desktop" until the app or a
// test sets another. The screen size is the engine's (Input::screenSize).
#include <string>

#include <glm/vec2.hpp>

namespace pw {

class DeviceInfo {
public:
    /// The device's model text, as the platform reports it.
    static const std::string& deviceModel();
    static void SetDeviceModel(std::string model);
    /// Screen size in pixels (width, height) of the current engine.
    static glm::ivec2 screenSize();
};

}  // namespace pw
