#include "profile/User.h"

#include "platform/PlayerPrefs.h"

namespace pw {

namespace {

template <typename... Values>
void InitAll(Values&... values) {
    (values.Init(), ...);
}

}  // namespace

User::User() { Init(); }

void User::Init() {
    InitAll(Keys, Coins, Points, SkinRewardToPlayed, ChestSkinPassed, Name, PlayCount, IsNeedTutorials,
            VibratorEnable, SoundEnable, Score, BestScore, LastSkinRewardLevel, LevelPlayNew, LevelFailNew,
            CoinSkin, SkinRewardProgress, LevelFirstShowRevive);
    SetLevelNum(PlayerPrefs::GetInt("LevelNum", 1));
}

void User::SetLevelNum(int value) {
    levelNum = value;
    PlayerPrefs::SetInt("LevelNum", value);
}

}  // namespace pw
