/*
 * Runs one table of model names and screen sizes through the notch test, setting both inputs
 * before each question. A device can qualify by its model or, whatever the model, by its screen
 * size.
 */
#include "framework/DeviceUtil.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/system/DeviceInfo.h"

namespace pw {
namespace {

TEST(DeviceUtilTest, NotchedPhonesByModelOrScreen) {
    Engine engine;
    const std::string saved = DeviceInfo::deviceModel();
    struct Case {
        const char* model;
        glm::ivec2 screen;
        bool notched;
    };
    // The first case passes on its model alone, since the same screen with a lower-case name
    // fails. Screen sizes count in both orientations.
    for (const Case& c : {Case{"iPhone10,3", {1080, 1920}, true}, Case{"iPhone11,8", {828, 1792}, true},
                          Case{"iPhone9,1", {750, 1334}, false}, Case{"iphone10,3", {1080, 1920}, false},
                          Case{"SM-G960F", {1560, 720}, true}, Case{"SM-G960F", {720, 1560}, true},
                          Case{"Desktop", {1125, 2436}, true}, Case{"Desktop", {2436, 1125}, true},
                          Case{"SM-G960F", {1440, 2960}, false}}) {
        DeviceInfo::SetDeviceModel(c.model);
        engine.input().SetScreenSize(c.screen);
        EXPECT_EQ(DeviceUtil::IsIphoneXDevice(), c.notched)
            << c.model << " " << c.screen.x << "x" << c.screen.y;
    }
    DeviceInfo::SetDeviceModel(saved);
}

}  // namespace
}  // namespace pw
