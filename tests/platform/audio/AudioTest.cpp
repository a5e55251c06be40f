#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOut.h"
#include "platform/core/Log.h"

namespace pw {
namespace {

// Waits up to `seconds` of real time for `done`.
template <typename F>
bool WaitFor(F done, double seconds) {
    const Uint64 end = SDL_GetTicks64() + Uint64(seconds * 1000);
    while (!done()) {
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
        std::string error;
        const auto decoded = AudioClip::LoadWav(path, name, 44100, error);
        const auto lengthOnly = AudioClip::LoadWav(path, name, 44100, error, false);
        ASSERT_TRUE(decoded && lengthOnly) << error;
        EXPECT_TRUE(lengthOnly->samples.empty());
        EXPECT_EQ(lengthOnly->length, decoded->Frames());
        EXPECT_EQ(lengthOnly->Seconds(), decoded->Seconds());
    }
}

TEST(AudioTest, DummyDevicePlaysAClipToItsEnd) {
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
    EXPECT_TRUE(WaitFor([&] { return !audio.IsPlaying(once); }, 2.0));
    EXPECT_TRUE(audio.IsPlaying(loop));
    audio.Stop(loop);
    EXPECT_FALSE(audio.IsPlaying(loop));
}

}  // namespace
}  // namespace pw
