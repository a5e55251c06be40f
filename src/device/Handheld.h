#pragma once
// The engine's default device vibration, outside the haptics facade: a level failed. Recorded in
// the CallLog ("Handheld.Vibrate") and sent to the device's vibration library unless the player
// switched vibration off (a switched-off phone must not buzz on a failure either).
namespace pw {

class Handheld {
public:
    static void Vibrate();
};

}  // namespace pw
