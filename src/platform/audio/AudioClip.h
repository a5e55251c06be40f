#pragma once
// A sound: interleaved stereo float samples at the mixer's rate, with its asset name and length. Read
// for its length alone (where nothing is heard, as headless), it has no samples and plays silent
// for as long.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace pw {

struct AudioClip {
    std::string name;            ///< the asset's own name (file name without ".wav")
    std::vector<float> samples;  ///< 2 per frame; none when read for its length alone
    int sampleRate = 44100;
    size_t length = 0;  ///< frames at `sampleRate`, decoded or not
    size_t Frames() const { return samples.size() / 2; }
    float Seconds() const {
        return sampleRate > 0 ? float(std::max(length, Frames())) / float(sampleRate) : 0;
    }

    /// Reads the WAV file `path` and converts it to stereo float at `sampleRate`; the clip is named
    /// `name`. Needs no audio device. The message why, when the file is missing or unreadable.
    /// With `decode` false only its length is worked out (the conversion is most of the cost).
    static Result<std::shared_ptr<const AudioClip>> LoadWav(const std::string& path, const std::string& name,
                                                            int sampleRate, bool decode = true);
};

}  // namespace pw
