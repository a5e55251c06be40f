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
};

}  // namespace pw
