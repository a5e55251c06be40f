#pragma once
// The device's default vibration, outside the haptics facade (it ignores the vibration setting).
// Stand-in until the platform's device services land: records "Handheld.Vibrate" in the CallLog.
namespace pw {

class Handheld {
public:
    static void Vibrate();
};

}  // namespace pw
