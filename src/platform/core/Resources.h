#pragma once
// Packaged resources loaded by path, as the engine's resource folders: a path is relative to the
// assets folder and names the file without its extension ("AudioClip/PopUp" is
// assets/AudioClip/PopUp.wav).
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

namespace pw {

class Resources {
public:
    /// The folder that paths are relative to: the current engine's (its game's assets folder), the
    /// shipped assets unless set.
    static const std::string& Root();
    /// Sets the current engine's folder; a caller bug with no engine current.
    static void SetRoot(std::string root);

    /// The sound at `path` (a WAV file), decoded at the mixer's rate and named after the path's last
    /// piece; read for its length alone when the engine has no audio output (headless: nothing is
    /// heard, and decoding the game's clips was a third of the start). None when it does not exist or
    /// does not decode; nothing is logged (callers say what they were looking for).
    static std::shared_ptr<const AudioClip> LoadAudioClip(const std::string& path);
    /// Starts decoding every WAV file of the resource folder `folder` on a worker (the current
    /// engine's, at the mixer's rate): LoadAudioClip of one of them then takes its clip, waiting for
    /// the worker if it is not done. A window calls it as it opens its sound device, so the game
    /// scene, built half a second later, finds its clips decoded instead of decoding them on the
    /// main thread (7 ms). Needs an engine with an audio output; a second call does nothing.
    static void PrefetchAudioClips(const std::string& folder);
};

}  // namespace pw
