#pragma once
// Device tests for the screens' layout.

namespace pw {

class DeviceUtil {
public:
    /// True on phones with a notch the layout must avoid: a model text starting with "iPhone10" or
    /// "iPhone11", or a screen of 2436 x 1125, 1125 x 2436, 720 x 1560 or 1560 x 720 pixels.
    static bool IsIphoneXDevice();
};

}  // namespace pw
