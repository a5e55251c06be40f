/*
 * Checks clip loading and playback, from WAV bytes up to voices that end in real time. A clip can
 * be decoded in full or read for its length alone, and several tests load the same file both ways
 * and compare. Small WAV files built in memory and written to the temporary directory cover the
 * encodings and the error messages. The playback tests poll until a voice ends, with SDL's dummy
 * driver as the default or with no device at all.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOut.h"
#include "platform/core/Log.h"

namespace pw {
namespace {

// Waits up to `seconds` of real time for `done`.
template <typename F>
bool WaitFor(F done, double seconds) {
    // Milliseconds, as SDL's tick counter gives them.
    const Uint64 end = SDL_GetTicks64() + Uint64(seconds * 1000);
    while (!done()) {
        // The deadline is looked at only after done() has said no, so a condition already met
        // succeeds even with a wait of zero seconds.
        if (SDL_GetTicks64() > end) return false;
        SDL_Delay(10);
    }
    return true;
}

TEST(AudioTest, EveryGameClipLoadsAndIsShort) {
    AudioOut audio({.openDevice = false});
    for (const char* name :
         {"box open", "box close", "fridge open", "fridge close", "SpawnDespawn", "victory_2", "PopUp",
          "Whoosh 07", "CashCounter", "Cash_Appear", "skin_unlock_select", "car_reward_get"}) {
        SCOPED_TRACE(name);
        // An assertion rather than an expectation, because the lengths below mean nothing for a
        // clip that did not load.
        ASSERT_TRUE(audio.LoadClip(name));
        EXPECT_GT(audio.ClipSeconds(name), 0.05f);
        EXPECT_LT(audio.ClipSeconds(name), 1.0f);
    }
}

TEST(AudioTest, AClipReadForItsLengthAloneLastsAsLongAsTheDecodedOne) {
    // Where nothing is heard the clips are not decoded; they must still end when the sound would.
    for (const char* name :
         {"box open", "box close", "fridge open", "fridge close", "SpawnDespawn", "victory_2", "PopUp",
          "Whoosh 07", "CashCounter", "Cash_Appear", "skin_unlock_select", "car_reward_get", "NoFit"}) {
        SCOPED_TRACE(name);
        const std::string path = std::string(PACKWISE_ASSET_DIR) + "/AudioClip/" + name + ".wav";
        const auto decoded = AudioClip::LoadWav(path, name, 44100);
        // The last argument turns decoding off, leaving the samples empty and only the length
        // filled in.
        const auto lengthOnly = AudioClip::LoadWav(path, name, 44100, false);
        // Both results are dereferenced below, so a failed load has to end the test here.
        ASSERT_TRUE(decoded && lengthOnly) << decoded.error << lengthOnly.error;
        EXPECT_TRUE((*lengthOnly)->samples.empty());
        // With no samples to count, the length-only clip carries its frame count in a field, which
        // must match what the decoded clip counts.
        EXPECT_EQ((*lengthOnly)->length, (*decoded)->Frames());
        EXPECT_EQ((*lengthOnly)->Seconds(), (*decoded)->Seconds());
    }
}

// A WAV file of `frames` silent frames, with a chunk before `fmt ` and one of odd size between it and
// `data` (readers must skip both, the odd one with its pad byte).
std::string Wav(uint16_t encoding, uint16_t channels, uint32_t rate, uint16_t bits, uint32_t frames) {
    // Appends the low `bytes` bytes of v, lowest first, as RIFF stores its numbers: 16 in four
    // bytes becomes 10 00 00 00 in hex.
    auto le = [](std::string& s, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) s += char((v >> (8 * i)) & 0xFF);
    };
    // Bytes per frame over all channels, for example 1 * 24 / 8 = 3 for 24-bit mono.
    const uint16_t block = uint16_t(channels * bits / 8);
    std::string body = "WAVE";
    body += "LIST";
    le(body, 4, 4);
    body += "INFO";
    body += "fmt ";
    le(body, 16, 4);
    le(body, encoding, 2);
    le(body, channels, 2);
    le(body, rate, 4);
    le(body, rate * block, 4);
    le(body, block, 2);
    le(body, bits, 2);
    body += "junk";
    // The size field says 3 although 4 bytes follow, since a chunk's pad byte is not counted in
    // its size. A reader that trusted the 3 alone would look for the next chunk one byte early.
    le(body, 3, 4);
    body += std::string(4, '\0');  // 3 bytes and the pad
    body += "data";
    le(body, frames * block, 4);
    body += std::string(size_t(frames) * block, '\0');
    std::string file = "RIFF";
    // The RIFF size covers everything after itself, from "WAVE" on, so the first 8 bytes are left
    // out.
    le(file, uint32_t(body.size()), 4);
    return file + body;
}

TEST(AudioTest, TheLengthFromTheHeaderIsTheDecodedLength) {
    // Headless, a clip is read for its length alone, without SDL: each encoding SDL would decode.
    struct Case {
        const char* what;
        uint16_t encoding, channels;
        uint32_t rate;
        uint16_t bits;
        uint32_t frames;
    };
    // Lengths are in frames at 44,100 Hz: 5000 frames at 22,050 Hz become 10,000, while 4801 at
    // 48,000 Hz come to about 4410.9, where rounding decides the last frame.
    const Case cases[] = {
        {"16-bit mono 22,050 Hz (the game's own)", 1, 1, 22050, 16, 5000},
        {"8-bit stereo 44,100 Hz (no resampling)", 1, 2, 44100, 8, 3000},
        {"24-bit mono 48,000 Hz", 1, 1, 48000, 24, 4801},
        {"32-bit float stereo 44,100 Hz (no conversion at all)", 3, 2, 44100, 32, 2000},
        {"32-bit integer mono 11,025 Hz", 1, 1, 11025, 32, 999},
    };
    const std::string path = testing::TempDir() + "header-length.wav";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is read back.
        std::ofstream(path, std::ios::binary) << Wav(c.encoding, c.channels, c.rate, c.bits, c.frames);
        const auto decoded = AudioClip::LoadWav(path, "c", 44100);
        const auto lengthOnly = AudioClip::LoadWav(path, "c", 44100, false);
        ASSERT_TRUE(decoded && lengthOnly) << decoded.error << lengthOnly.error;
        EXPECT_TRUE((*lengthOnly)->samples.empty());
        // SDL's resampler may round its last frame the other way: a frame is 23 microseconds.
        EXPECT_NEAR(double((*lengthOnly)->length), double((*decoded)->Frames()), 1.0);
    }
}

TEST(AudioTest, ABrokenWavFileSaysWhatIsWrongWithIt) {
    const std::string good = Wav(1, 1, 22050, 16, 100);
    const std::string path = testing::TempDir() + "broken.wav";
    // The cut at 20 bytes ends just after the header of the LIST chunk. The last case overwrites
    // the low byte of the frame size, 20 bytes after the start of "fmt ", with 3 where 16-bit
    // stereo needs 4. The offset found in `good` fits there too, because the channel count does
    // not move the header fields.
    const struct {
        std::string bytes;
        const char* says;
    } cases[] = {
        {"", "not a WAV file"},
        {std::string("RIFF\4\0\0\0AVI ", 12), "not a WAV file"},
        {good.substr(0, 20), "no fmt chunk"},
        {good.substr(0, good.find("data")), "no data chunk"},
        {Wav(1, 0, 22050, 16, 100), "no channels"},
        {Wav(1, 2, 22050, 16, 100).replace(good.find("fmt ") + 20, 1, "\x03"), "frame size"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        std::ofstream(path, std::ios::binary) << c.bytes;
        const auto clip = AudioClip::LoadWav(path, "c", 44100, false);
        EXPECT_FALSE(clip);
        EXPECT_NE(clip.error.find(c.says), std::string::npos) << clip.error;
        // A match at position 0 means the message starts with the path of the file.
        EXPECT_EQ(clip.error.rfind(path, 0), 0u) << clip.error;
    }
    const auto missing = AudioClip::LoadWav(testing::TempDir() + "no such clip.wav", "c", 44100, false);
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error.find("cannot be read"), std::string::npos) << missing.error;
}

TEST(AudioTest, DummyDevicePlaysAClipToItsEnd) {
    // The final 0 keeps a driver already set in the environment. This has to come before AudioOut
    // is built, which opens the device.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    AudioOut audio;
    EXPECT_TRUE(audio.HasDevice());
    audio.SetMasterVolume(0.3f);
    const auto voice = audio.Play("PopUp", 1);
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(audio.IsPlaying(voice));
    EXPECT_TRUE(WaitFor([&] { return !audio.IsPlaying(voice); }, 3.0));
}

TEST(AudioTest, UnknownClipLogsItsNameAndPlaysNothing) {
    AudioOut audio({.openDevice = false});
    // Capturing starts after the output is built, so the single expected line comes from the calls
    // below.
    LogCapture log;
    EXPECT_EQ(audio.Play("no such sound", 1), 0u);
    EXPECT_TRUE(log.Contains("no such sound"));
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_FALSE(audio.HasClip("no such sound"));
}

TEST(AudioTest, SilentOutputKeepsTimeLikeADevice) {
    LogCapture log;
    AudioOut audio({.openDevice = false});
    EXPECT_FALSE(audio.HasDevice());
    const auto once = audio.Play("skin_unlock_select", 1);
    const auto loop = audio.Play("PopUp", 1, true);
    EXPECT_TRUE(audio.IsPlaying(once));
    // No device pulls samples here, yet the voice must end once its clip's time has passed, while
    // the looping one stays.
    EXPECT_TRUE(WaitFor([&] { return !audio.IsPlaying(once); }, 2.0));
    EXPECT_TRUE(audio.IsPlaying(loop));
    audio.Stop(loop);
    EXPECT_FALSE(audio.IsPlaying(loop));
}

}  // namespace
}  // namespace pw
