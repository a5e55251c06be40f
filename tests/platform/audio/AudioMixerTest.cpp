/*
 * Mixes constant-valued clips into small buffers, so that each expected sample can be worked out
 * by hand from clip value, voice volume and master volume. Output is interleaved stereo, so frame
 * n starts at out[2n]. Mix and Skip both move voices forward.
 */
#include "platform/audio/AudioMixer.h"

#include <gtest/gtest.h>

namespace pw {
namespace {

// Two samples per frame, left and right.
std::shared_ptr<const AudioClip> Constant(float value, size_t frames) {
    auto c = std::make_shared<AudioClip>();
    c->samples.assign(frames * 2, value);
    return c;
}

TEST(AudioMixerTest, VolumesScaleAndVoicesEndWithTheirClip) {
    AudioMixer mixer;
    mixer.SetMasterVolume(0.5f);
    const auto a = mixer.Play(Constant(0.8f, 4), 0.5f, false);
    const auto b = mixer.Play(Constant(0.2f, 2), 1.0f, false);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, a);
    float out[12];
    mixer.Mix(out, 6);
    // 0.8 * 0.25 + 0.2 * 0.5 = 0.3.
    EXPECT_FLOAT_EQ(out[0], 0.8f * 0.5f * 0.5f + 0.2f * 0.5f);  // both voices
    EXPECT_FLOAT_EQ(out[5], 0.8f * 0.5f * 0.5f);                // third frame: b has ended
    EXPECT_FLOAT_EQ(out[8], 0.0f);                              // fifth frame: silence
    EXPECT_FALSE(mixer.IsPlaying(a));
    EXPECT_FALSE(mixer.IsPlaying(b));
    EXPECT_EQ(mixer.Play(Constant(1, 0), 1, false), 0u);  // an empty clip plays nothing
}

TEST(AudioMixerTest, LoudSumsClipAndMutedVoicesStillAdvance) {
    AudioMixer mixer;
    mixer.Play(Constant(0.9f, 8), 1, false);
    mixer.Play(Constant(0.9f, 8), 1, false);
    float out[4];
    mixer.Mix(out, 2);
    // The sum of 1.8 is held at full scale.
    EXPECT_FLOAT_EQ(out[0], 1.0f);

    mixer.SetMasterVolume(0);
    mixer.Mix(out, 2);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_EQ(mixer.PlayingCount(), 2u);
    // Two mixes of two frames, one of them muted, leave four of the eight.
    mixer.Skip(4);
    EXPECT_EQ(mixer.PlayingCount(), 0u);
}

TEST(AudioMixerTest, LoopsRunUntilStopped) {
    AudioMixer mixer;
    const auto id = mixer.Play(Constant(0.5f, 3), 1, true);
    float out[20];
    mixer.Mix(out, 10);
    mixer.Skip(1000);
    EXPECT_TRUE(mixer.IsPlaying(id));
    // Frame 9 of a three-frame loop, the start of its fourth pass.
    EXPECT_FLOAT_EQ(out[18], 0.5f);
    mixer.Stop(id);
    EXPECT_FALSE(mixer.IsPlaying(id));
}

}  // namespace
}  // namespace pw
