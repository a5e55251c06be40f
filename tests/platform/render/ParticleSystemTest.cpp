/*
 * Steps a one-shot and a looping system through the same frames, then checks how Play, Stop and
 * enabling affect playing and the play count.
 */
#include "platform/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace pw {
namespace {

TEST(ParticleSystemTest, PlaysOnEnableAndAOneShotStopsAfterItsDuration) {
    Engine engine;
    auto* burst = GameObject::Create("burst")->AddComponent<ParticleSystem>();
    auto* looping = GameObject::Create("loop")->AddComponent<ParticleSystem>();
    burst->loop = false;
    burst->duration = looping->duration = 0.5f;
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_EQ(burst->playCount(), 1u);

    // The end at 0.5 seconds is bracketed: at a sixtieth a frame, 29 frames are 0.483 and 31 are
    // 0.517.
    engine.Frames(29);
    EXPECT_TRUE(burst->isPlaying());
    engine.Frames(2);
    EXPECT_FALSE(burst->isPlaying());
    EXPECT_TRUE(looping->isPlaying());
    // A looping system's time wraps at the duration instead of growing.
    EXPECT_LT(looping->time(), 0.5f);

    burst->Play();
    burst->Play();  // already playing: carries on
    // One start came from enabling and one from the first Play; the second Play adds none.
    EXPECT_EQ(burst->playCount(), 2u);
    burst->gameObject().SetActive(false);
    burst->Stop();
    burst->playOnAwake = false;
    burst->gameObject().SetActive(true);
    EXPECT_FALSE(burst->isPlaying());
}

}  // namespace
}  // namespace pw
