#pragma once
// The player profile: every persisted value of the player, reached as Game::User(). Each value is
// written through at every change, so there is no save step.
#include "framework/BoolAttrValue.h"
#include "framework/IntAttrValue.h"
#include "framework/StringAttrValue.h"

namespace pw {

class User {
public:
    /// Creates every value with its key and default, then runs Init.
    User();
    User(const User&) = delete;
    User& operator=(const User&) = delete;

    /// Reads every value from the store (the default when absent), writes it back and notifies, and
    /// reads LevelNum (default 1), writing it back. After the first start every key is present.
    void Init();

    IntAttrValue Keys{"Keys", 0};                                ///< key count (kept, unused)
    IntAttrValue Coins{"Coins", 200};                            ///< coin balance
    IntAttrValue Points{"Points", 0};                            ///< kept, unused
    IntAttrValue SkinRewardToPlayed{"SkinRewardToPlayed", -1};   ///< kept, unused
    IntAttrValue ChestSkinPassed{"ChestSkinPassed", 100};        ///< kept, unused
    StringAttrValue Name{"UserName", ""};                        ///< player name (kept, unused)
    IntAttrValue PlayCount{"PlayCount", 0};                      ///< kept, unused
    BoolAttrValue IsNeedTutorials{"IsNeedTutorials", true};      ///< kept, unused
    BoolAttrValue VibratorEnable{"VibratorEnable", true};        ///< vibration setting
    BoolAttrValue SoundEnable{"SoundEnable", true};              ///< sound setting (master volume 1 or 0)
    IntAttrValue Score{"Score", 0};                              ///< kept, unused
    IntAttrValue BestScore{"BestScore", 0};                      ///< best level score
    IntAttrValue LastSkinRewardLevel{"LastSkinRewardLevel", 0};  ///< kept, unused
    IntAttrValue LevelPlayNew{"LevelPlayNew", 0};  ///< last level whose first-start event was sent
    IntAttrValue LevelFailNew{"LevelFailNew", 0};  ///< last level whose first-failure event was sent
    IntAttrValue CoinSkin{"CoinSkin", 0};          ///< skin in use; 0 is the default skin
    IntAttrValue SkinRewardProgress{"SkinRewardProgress", 0};      ///< 0..100 towards the next skin reward
    IntAttrValue LevelFirstShowRevive{"LevelFirstShowRevive", 0};  ///< last level that showed a revive screen

    /// The highest level number a profile can reach; a stored number outside 1..kMaxLevelNum (a
    /// damaged or edited save) is clamped into it on read, with a warning.
    static constexpr int kMaxLevelNum = 1'000'000;
    /// Level reached, 1-based. A plain persisted integer under "LevelNum", without a change event.
    int LevelNum() const { return levelNum; }
    /// Keeps `value`, clamped to 1..kMaxLevelNum, and writes the "LevelNum" entry.
    void SetLevelNum(int value);

    /// Level starts in this run; memory only.
    int CurrentPlayCount = 0;

private:
    int levelNum = 0;
};

}  // namespace pw
