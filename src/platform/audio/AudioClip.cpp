#include "platform/audio/AudioClip.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

namespace pw {

namespace {

// What SDL_ConvertAudio makes of `bytes` of input, in stereo float frames, without converting.
size_t ConvertedFrames(const SDL_AudioCVT& cvt, Uint32 bytes) {
    const double out = cvt.needed ? double(bytes) * cvt.len_ratio : double(bytes);
    return size_t(out) / (2 * sizeof(float));
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::LoadWav(const std::string& path, const std::string& name,
                                                    int sampleRate, std::string& error, bool decode) {
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &data, &length)) {
        error = std::string(path) + ": " + SDL_GetError();
        return nullptr;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 2, sampleRate) < 0) {
        error = path + ": a format that cannot be converted (" + SDL_GetError() + ")";
        SDL_FreeWAV(data);
        return nullptr;
    }
    if (!decode) {
        SDL_FreeWAV(data);
        auto clip = std::make_shared<AudioClip>();
        clip->name = name;
        clip->sampleRate = sampleRate;
        clip->length = ConvertedFrames(cvt, length);
        return clip;
    }
    std::vector<uint8_t> buffer(size_t(length) * size_t(std::max(cvt.len_mult, 1)));
    std::memcpy(buffer.data(), data, length);
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = int(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        error = path + ": does not convert (" + SDL_GetError() + ")";
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    const size_t bytes = cvt.needed ? size_t(cvt.len_cvt) : size_t(length);
    clip->samples.resize(bytes / sizeof(float));
    std::memcpy(clip->samples.data(), buffer.data(), clip->samples.size() * sizeof(float));
    clip->sampleRate = sampleRate;
    clip->length = clip->Frames();
    return clip;
}

}  // namespace pw
