#include "device/AudioManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioOut.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "support/Journal.h"

namespace pw {
namespace {

class AudioManagerTest : public ::testing::Test {
protected:
    AudioManagerTest() {
        audio = GameObject::Create("AudioManager")->AddComponent<AudioManager>();
        engine.Step();  // starts: the template source exists
    }

    int Idle() const {
        int n = 0;
        for (const auto& s : audio->audioSourceList) n += s && !s->enabled();
        return n;
    }
    // Frames until every pooled source is idle (bounded, so a stuck source fails instead of hanging).
    void RunUntilQuiet() {
        for (int i = 0; i < 600 && Idle() != int(audio->audioSourceList.size()); ++i) engine.Step();
    }

    LogCapture log;
    Engine engine;
    test::Journal journal;  ///< what the services did
    AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, EveryClipOfTheSoundTableShipsAndDiffersFromTheOthers) {
    std::set<std::vector<float>> seen;
    for (const auto& effect : AudioManager::SoundTable()) {
        auto clip = Resources::LoadAudioClip(std::string("AudioClip/") + effect.name);
        ASSERT_NE(clip, nullptr) << effect.name << " is missing from assets/AudioClip";
        EXPECT_EQ(clip->name, effect.name);
        EXPECT_GT(clip->Seconds(), 0.05f) << effect.name;
        EXPECT_LT(clip->Seconds(), 3.0f) << effect.name;
        // Headless the clips are read for their length alone: decode each to compare the sounds.
        const auto decoded = AudioClip::LoadWav(Resources::Root() + "/AudioClip/" + effect.name + ".wav",
                                                effect.name, clip->sampleRate);
        ASSERT_TRUE(decoded) << decoded.error;
        EXPECT_EQ((*decoded)->Seconds(), clip->Seconds()) << effect.name;
        EXPECT_TRUE(seen.insert((*decoded)->samples).second) << effect.name << " sounds like another clip";

        // Played by name it takes a source, is never reported missing, and comes back to the pool.
        audio->PlaySound(effect.name, effect.volume);
        EXPECT_FALSE(log.Contains("Resources加载失败")) << effect.name;
        EXPECT_EQ(audio->audioSourceList.back()->volume, effect.volume);
        RunUntilQuiet();
        EXPECT_EQ(Idle(), int(audio->audioSourceList.size())) << effect.name;
    }
}

TEST_F(AudioManagerTest, ClipsDecodedAheadAreTheClipsDecodedOnDemand) {
    // A window decodes its folder of clips on a worker as it opens its sound device.
    engine.SetAudio(std::make_unique<AudioOut>(AudioOut::Desc{.openDevice = false}));
    Resources::PrefetchAudioClips(AudioManager::kClipFolder);
    for (const auto& effect : AudioManager::SoundTable()) {
        SCOPED_TRACE(effect.name);
        const auto ahead = Resources::LoadAudioClip(std::string("AudioClip/") + effect.name);
        const auto decoded = AudioClip::LoadWav(Resources::Root() + "/AudioClip/" + effect.name + ".wav",
                                                effect.name, AudioClip{}.sampleRate);
        ASSERT_TRUE(ahead && decoded);
        EXPECT_EQ(ahead->name, effect.name);
        EXPECT_EQ(ahead->samples, (*decoded)->samples);
        EXPECT_EQ(ahead, Resources::LoadAudioClip(std::string("AudioClip/") + effect.name));  // not again
    }
    // Outside the folder, or not in it, a clip is still read on demand; a climb out is still refused.
    EXPECT_EQ(Resources::LoadAudioClip("AudioClip/no such clip"), nullptr);
    EXPECT_EQ(Resources::LoadAudioClip("AudioClip/../AudioClip/PopUp"), nullptr);
}

TEST_F(AudioManagerTest, FiveAtOnceGrowThePoolAndLeaveThreeIdleSources) {
    for (int i = 0; i < 5; ++i) audio->PlaySound("SpawnDespawn", 0.75f);
    EXPECT_EQ(audio->audioSourceList.size(), 5u);
    EXPECT_EQ(journal.Sound("SpawnDespawn 0.75"), 5);
    RunUntilQuiet();
    EXPECT_EQ(audio->audioSourceList.size(), 3u);
    EXPECT_EQ(Idle(), 3);
    // The next sound reuses an idle source instead of making one.
    audio->PlaySound("PopUp", 1);
    EXPECT_EQ(audio->audioSourceList.size(), 3u);
    EXPECT_EQ(Idle(), 2);
}

TEST_F(AudioManagerTest, UnknownNamesAreLoggedAndPlayNothing) {
    audio->PlaySound("no such clip", 1);
    EXPECT_TRUE(log.Contains("<color=blue> 未序列化该音效 </color>no such clip"));
    EXPECT_TRUE(log.Contains("<color=red> Resources加载失败 </color>no such clip"));
    EXPECT_TRUE(audio->audioSourceList.empty());
    // Names that climb out of the resource folder are not resources.
    EXPECT_EQ(Resources::LoadAudioClip("AudioClip/../AudioClip/PopUp"), nullptr);

    audio->clipResourcePath.clear();
    audio->PlaySound("PopUp", 1);
    EXPECT_TRUE(log.Contains("<color=blue> Resources路径为空 </color>PopUp"));
    EXPECT_TRUE(audio->audioSourceList.empty());
}

TEST_F(AudioManagerTest, ALoopKeepsItsSourceUntilStoppedAndSilenceStillPlays) {
    AudioListener::SetVolume(0);  // sound off: effects play silently and end as usual
    AudioSource* loop = audio->PlaySoundLoop("Whoosh 07", 1);
    ASSERT_NE(loop, nullptr);
    engine.Frames(120);  // longer than the clip
    EXPECT_TRUE(loop->enabled());
    loop->Stop();
    engine.Step();
    EXPECT_FALSE(loop->enabled());
    AudioListener::SetVolume(1);
}

}  // namespace
}  // namespace pw
