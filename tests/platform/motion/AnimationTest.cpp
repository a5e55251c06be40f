// The legacy animation player: playing with game time, wrap modes, stopping without touching the
// pose, sampling on demand, and refusing unknown clips.
#include "platform/motion/Animation.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace pw {
namespace {

// Slides local x from 0 to 10 and scales y from 1 to 3 over one second.
std::shared_ptr<AnimationClip> Slide(const char* name, WrapMode wrap) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = 1;
    clip->wrapMode = wrap;
    // Keys are pairs of time and value, and the tests expect straight lines between them: 0.5 s
    // gives x = 5 and y scale 2.
    clip->curves.push_back({AnimatedProperty::PositionX, {{0, 0}, {1, 10}}});
    clip->curves.push_back({AnimatedProperty::ScaleY, {{0, 1}, {1, 3}}});
    return clip;
}

// Gives each test its own engine and builds animated objects in it. Frames last 1/60 s, so 30
// frames play half of the one-second clip.
class AnimationTest : public ::testing::Test {
protected:
    Animation* Make(WrapMode wrap = WrapMode::Once, bool automatic = false) {
        GameObject* go = GameObject::Create("anim");
        // No curve drives y, so a player that wrote the whole position would lose this 7.
        go->transform().SetLocalPosition({0, 7, 0});
        auto* anim = go->AddComponent<Animation>();
        // Set before any frame runs, so the first update already sees it.
        anim->playAutomatically = automatic;
        anim->SetClip(Slide("slide", wrap));
        return anim;
    }
    float X(Animation* a) const { return a->transform().localPosition().x; }
    Engine engine;
};

TEST_F(AnimationTest, PlaysWithGameTimeAndTouchesOnlyItsChannels) {
    Animation* anim = Make(WrapMode::Once, true);
    engine.Frames(30);  // started by itself, half way
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_NEAR(X(anim), 5, 1e-3f);
    EXPECT_NEAR(anim->transform().localScale().y, 2, 1e-3f);
    EXPECT_FLOAT_EQ(anim->transform().localPosition().y, 7);  // no curve on y
    EXPECT_FLOAT_EQ(anim->transform().localScale().x, 1);
}

TEST_F(AnimationTest, WrapModesAtTheEndOfTheClip) {
    Animation* once = Make(WrapMode::Once);
    Animation* loop = Make(WrapMode::Loop);
    Animation* clamp = Make(WrapMode::ClampForever);
    for (Animation* a : {once, loop, clamp}) a->Play();
    engine.Frames(75);  // 1.25 s

    EXPECT_FALSE(once->isPlaying());
    EXPECT_FLOAT_EQ(X(once), 10);  // ends on its last pose, rewound
    EXPECT_FLOAT_EQ(once->GetState("slide")->time(), 0);
    EXPECT_TRUE(loop->isPlaying());
    // 1.25 s wraps to 0.25 s into the clip, which is x = 2.5.
    EXPECT_NEAR(X(loop), 2.5f, 1e-3f);
    // ClampForever holds the last pose but still counts as playing, unlike Once.
    EXPECT_TRUE(clamp->isPlaying());
    EXPECT_FLOAT_EQ(X(clamp), 10);
}

TEST_F(AnimationTest, StopRewindsButKeepsThePoseAndSamplePosesAtOnce) {
    Animation* anim = Make();
    anim->Play();
    engine.Frames(30);
    anim->Stop();
    engine.Frames(5);
    // Time is back at 0 but the pose stays at 5; applying the rewound time would have put x at 0.
    EXPECT_NEAR(X(anim), 5, 1e-3f);
    EXPECT_FLOAT_EQ(anim->GetState("slide")->normalizedTime(), 0);

    anim->gameObject().SetActive(false);  // posing needs no update
    // Set before Play, which must keep this time: 0.8 of the clip gives x = 8, while a rewind
    // would give 0.
    anim->GetState("slide")->SetNormalizedTime(0.8f);
    anim->Play();
    anim->Sample();
    EXPECT_FLOAT_EQ(X(anim), 8);
}

TEST_F(AnimationTest, PlayingAClipStopsTheOthersAndUnknownNamesAreRefused) {
    Animation* anim = Make();
    // The clip is found under the name given here, not under its own name "other".
    anim->AddClip(Slide("other", WrapMode::Loop), "spin");
    EXPECT_EQ(anim->GetClipCount(), 2);
    anim->Play();
    engine.Frames(10);
    // Switching clips stops the running one and rewinds it, so its time reads 0 below.
    EXPECT_TRUE(anim->Play("spin"));
    EXPECT_FALSE(anim->IsPlaying("slide"));
    EXPECT_FLOAT_EQ(anim->GetState("slide")->time(), 0);
    EXPECT_TRUE(anim->IsPlaying("spin"));

    // Opened before the refused call so that its message is caught.
    LogCapture log;
    EXPECT_FALSE(anim->Play("missing"));
    EXPECT_TRUE(log.Contains("'missing'"));
    // A refused name must leave the current clip running.
    EXPECT_TRUE(anim->IsPlaying("spin"));
    EXPECT_EQ((*anim)["missing"], nullptr);
}

}  // namespace
}  // namespace pw
