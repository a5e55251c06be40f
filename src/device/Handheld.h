#pragma once
// The engine's default device vibration, outside the haptics facade: a level failed. Sent to the
// device's vibration library (its effect "Vibrate" in the device journal) unless the player
// switched vibration off (a switched-off phone must not buzz on a failure either).
namespace pw {

class Handheld {
public:
    static void Vibrate();
};

}  // namespace pw
