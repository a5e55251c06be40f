#pragma once
// Haptic feedback facade (static, no state). Stand-in until the haptics layer lands: each call is
// recorded in the CallLog ("Vibrator.VibratorMedium") and the device stays still.
namespace pw {

class Vibrator {
public:
    static void VibratorLight();
    static void VibratorMedium();
    static void VibratorHeavy();
};

}  // namespace pw
