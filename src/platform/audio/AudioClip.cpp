#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "platform/system/SdlLibrary.h"

namespace pw {

namespace {

// What SDL_ConvertAudio makes of `bytes` of input, in stereo float frames, without converting.
size_t ConvertedFrames(const SDL_AudioCVT& cvt, Uint32 bytes) {
    const double out = cvt.needed ? double(bytes) * cvt.len_ratio : double(bytes);
    return size_t(out) / (2 * sizeof(float));
}

uint32_t Le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t Le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

/// What a WAV file's header says of its samples.
struct WavFormat {
    uint16_t encoding = 0;  ///< 1 integer PCM, 3 float; anything else is left to SDL
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint16_t blockBytes = 0;  ///< one frame, every channel
    uint16_t sampleBits = 0;
    uint64_t dataBytes = 0;
};

// Integer PCM or float samples: what the header alone gives the length of. Compressed encodings
// (ADPCM, mu-law, ...) are left to SDL.
bool Plain(const WavFormat& f) {
    return (f.encoding == 1 &&
            (f.sampleBits == 8 || f.sampleBits == 16 || f.sampleBits == 24 || f.sampleBits == 32)) ||
           (f.encoding == 3 && f.sampleBits == 32);
}

// Walks the RIFF chunks for `fmt ` and `data`: only the header is read, never the samples. The
// format when the file is a WAV file, else what is wrong with it.
Result<WavFormat> ReadWavFormat(const std::string& path) {
    using Read = Result<WavFormat>;
    WavFormat f;
    std::ifstream in(path, std::ios::binary);
    if (!in) return Read::Fail("cannot be read");
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        return Read::Fail("not a WAV file (no RIFF/WAVE header)");
    bool haveFormat = false;
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), 8)) {
        const uint32_t size = Le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char fmt[40] = {};
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), std::min<uint32_t>(size, sizeof fmt)))
                return Read::Fail("a fmt chunk too short");
            f.encoding = Le16(fmt);
            f.channels = Le16(fmt + 2);
            f.rate = Le32(fmt + 4);
            f.blockBytes = Le16(fmt + 12);
            f.sampleBits = Le16(fmt + 14);
            // WAVE_FORMAT_EXTENSIBLE names the encoding in its sub-format's first two bytes.
            if (f.encoding == 0xFFFE && size >= 40) f.encoding = Le16(fmt + 24);
            if (f.channels == 0 || f.rate == 0) return Read::Fail("a fmt chunk with no channels or no rate");
            if (Plain(f) && f.blockBytes != f.channels * (f.sampleBits / 8))
                return Read::Fail("a fmt chunk whose frame size does not match its channels and sample size");
            haveFormat = true;
            in.seekg(std::streamoff(size) - std::min<std::streamoff>(size, sizeof fmt) + (size & 1),
                     std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return Read::Fail("a data chunk before its fmt chunk");
            // A data chunk cut short by the file's end holds what the file holds.
            const std::streamoff at = in.tellg();
            in.seekg(0, std::ios::end);
            f.dataBytes = std::min<uint64_t>(size, uint64_t(in.tellg() - at));
            return f;
        } else {
            in.seekg(std::streamoff(size) + (size & 1), std::ios::cur);  // chunks are padded to even sizes
        }
    }
    return Read::Fail(haveFormat ? "no data chunk" : "no fmt chunk");
}

// The length in frames at `sampleRate` the decoded clip has: SDL keeps whole frames, and its
// converter's length ratio is the product of its steps' (the sample size to float, the channels to
// two, the rate).
size_t PlainLength(const WavFormat& f, int sampleRate) {
    const uint64_t bytes = f.dataBytes / f.blockBytes * f.blockBytes;
    const unsigned sampleBytes = f.sampleBits / 8u;
    double ratio = double(sizeof(float)) / double(sampleBytes);
    ratio *= 2.0 / double(f.channels);
    ratio *= double(sampleRate) / double(f.rate);
    return size_t(double(bytes) * ratio) / (2 * sizeof(float));
}

}  // namespace

Result<std::shared_ptr<const AudioClip>> AudioClip::LoadWav(const std::string& path, const std::string& name,
                                                            int sampleRate, bool decode) {
    using Loaded = Result<std::shared_ptr<const AudioClip>>;
    if (!decode) {
        // The header tells the length: no SDL, no samples read (a headless start loads no SDL).
        const Result<WavFormat> format = ReadWavFormat(path);
        if (!format) return Loaded::Fail(path + ": " + format.error);
        if (Plain(*format)) {
            auto clip = std::make_shared<AudioClip>();
            clip->name = name;
            clip->sampleRate = sampleRate;
            clip->length = PlainLength(*format, sampleRate);
            return std::shared_ptr<const AudioClip>(std::move(clip));
        }
    }
    const SdlLibrary& sdl = Sdl();
    if (!sdl.Loaded()) return Loaded::Fail(path + ": " + sdl.missing);
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!sdl.LoadWAV_RW(sdl.RWFromFile(path.c_str(), "rb"), 1, &spec, &data, &length))
        return Loaded::Fail(path + ": " + sdl.GetError());
    SDL_AudioCVT cvt;
    if (sdl.BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 2, sampleRate) < 0) {
        Loaded refused = Loaded::Fail(path + ": a format that cannot be converted (" + sdl.GetError() + ")");
        sdl.FreeWAV(data);
        return refused;
    }
    if (!decode) {
        sdl.FreeWAV(data);
        auto clip = std::make_shared<AudioClip>();
        clip->name = name;
        clip->sampleRate = sampleRate;
        clip->length = ConvertedFrames(cvt, length);
        return std::shared_ptr<const AudioClip>(std::move(clip));
    }
    std::vector<uint8_t> buffer(size_t(length) * size_t(std::max(cvt.len_mult, 1)));
    std::memcpy(buffer.data(), data, length);
    sdl.FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = int(length);
    if (cvt.needed && sdl.ConvertAudio(&cvt) != 0)
        return Loaded::Fail(path + ": does not convert (" + sdl.GetError() + ")");
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    const size_t bytes = cvt.needed ? size_t(cvt.len_cvt) : size_t(length);
    clip->samples.resize(bytes / sizeof(float));
    std::memcpy(clip->samples.data(), buffer.data(), clip->samples.size() * sizeof(float));
    clip->sampleRate = sampleRate;
    clip->length = clip->Frames();
    return std::shared_ptr<const AudioClip>(std::move(clip));
}

}  // namespace pw
