#pragma once
// The master volume of everything the game plays (the sound setting switches it between 1 and 0).
// The audio output reads it when it mixes.
namespace pw {

class AudioListener {
public:
    /// 0..1; 1 until set.
    static float volume();
    static void SetVolume(float v);
};

}  // namespace pw
