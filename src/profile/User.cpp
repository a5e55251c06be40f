/*
 * Loads the player's persisted values when the profile is constructed, and brings a stored level
 * number into range before keeping it and writing it back.
 */
#include "profile/User.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"

namespace pw {

namespace {

// The comma fold calls Init in argument order.
template <typename... Values>
void InitAll(Values&... values) {
    (values.Init(), ...);
}

}  // namespace

User::User() { Init(); }

void User::Init() {
    // A value missing from this list is skipped by Init.
    InitAll(Keys, Coins, Points, SkinRewardToPlayed, ChestSkinPassed, Name, PlayCount, IsNeedTutorials,
            VibratorEnable, SoundEnable, Score, BestScore, LastSkinRewardLevel, LevelPlayNew, LevelFailNew,
            CoinSkin, SkinRewardProgress, LevelFirstShowRevive);
    // A stored 0 becomes level 1, and SetLevelNum writes the 1 back.
    const int stored = PlayerPrefs::GetInt("LevelNum", 1);
    const int level = std::clamp(stored, 1, kMaxLevelNum);
    if (level != stored)
        Log().warn("profile: stored LevelNum {} is outside 1..{}; playing level {}", stored, kMaxLevelNum,
                   level);
    SetLevelNum(level);
}

void User::SetLevelNum(int value) {
    // Kept in range, so raising the level can never overflow.
    levelNum = std::clamp(value, 1, kMaxLevelNum);
    PlayerPrefs::SetInt("LevelNum", levelNum);
}

}  // namespace pw
