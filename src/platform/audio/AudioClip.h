#pragma once
// A decoded sound: interleaved stereo float samples at the mixer's rate, with its asset name.
#include <memory>
#include <string>
#include <vector>

namespace pw {

struct AudioClip {
    std::string name;            ///< the asset's own name (file name without ".wav")
    std::vector<float> samples;  ///< 2 per frame
    int sampleRate = 44100;
    size_t Frames() const { return samples.size() / 2; }
    float Seconds() const { return sampleRate > 0 ? float(Frames()) / float(sampleRate) : 0; }

    /// Reads the WAV file `path` and converts it to stereo float at `sampleRate`; the clip is named
    /// `name`. Needs no audio device. None, with `error` set, when the file is missing or unreadable.
    static std::shared_ptr<const AudioClip> LoadWav(const std::string& path, const std::string& name,
                                                    int sampleRate, std::string& error);
};

}  // namespace pw
