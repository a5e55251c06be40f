/*
 * Checks how the profile loads and saves: missing keys are stored with their defaults, stored
 * values win over them, and a level outside 1 to kMaxLevelNum is brought back into that range. The
 * first call of Game::User() makes and initialises the profile, so stored values are written
 * before it. Once the profile exists, Init has to be called again to read a changed store.
 */
#include "profile/User.h"

#include <climits>

#include "ProfileFixture.h"
#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"

namespace pw {
namespace {

using UserTest = test::ProfileFixture;

TEST_F(UserTest, FirstStartStoresEveryKeyWithItsDefault) {
    User& user = Game::User();
    // Compared as a whole and in key order, so an added, missing or renamed key fails the test, as
    // does a changed default. Switches are stored as 1, not as booleans.
    const std::vector<std::pair<std::string, PrefValue>> expected = {
        {"BestScore", 0},
        {"ChestSkinPassed", 100},
        {"CoinSkin", 0},
        {"Coins", 200},
        {"IsNeedTutorials", 1},
        {"Keys", 0},
        {"LastSkinRewardLevel", 0},
        {"LevelFailNew", 0},
        {"LevelFirstShowRevive", 0},
        {"LevelNum", 1},
        {"LevelPlayNew", 0},
        {"PlayCount", 0},
        {"Points", 0},
        {"Score", 0},
        {"SkinRewardProgress", 0},
        {"SkinRewardToPlayed", -1},
        {"SoundEnable", 1},
        {"UserName", std::string()},
        {"VibratorEnable", 1},
    };
    EXPECT_EQ(engine.prefs().Keys(), expected);
    EXPECT_EQ(user.LevelNum(), 1);
    EXPECT_EQ(user.Coins.Value(), 200);
    EXPECT_TRUE(user.VibratorEnable.Value());
    EXPECT_TRUE(user.SoundEnable.Value());
    EXPECT_EQ(user.SkinRewardToPlayed.Value(), -1);
    EXPECT_EQ(user.CurrentPlayCount, 0);
}

TEST_F(UserTest, StoredValuesWinOverDefaults) {
    PlayerPrefs::SetInt("Coins", 35);
    PlayerPrefs::SetInt("LevelNum", 7);
    PlayerPrefs::SetInt("SoundEnable", 0);
    PlayerPrefs::SetString("UserName", "Ada");
    User& user = Game::User();
    EXPECT_EQ(user.Coins.Value(), 35);
    EXPECT_EQ(user.LevelNum(), 7);
    EXPECT_FALSE(user.SoundEnable.Value());
    EXPECT_EQ(user.Name.Value(), "Ada");
}

TEST_F(UserTest, LevelNumWritesThroughAndPlayCountStaysInMemory) {
    User& user = Game::User();
    user.SetLevelNum(user.LevelNum() + 1);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelNum", 0), 2);
    const auto before = engine.prefs().Keys();
    ++user.CurrentPlayCount;
    EXPECT_EQ(engine.prefs().Keys(), before);
}

TEST_F(UserTest, AStoredLevelOutOfRangeIsClampedOnReadAndSaid) {
    const struct {
        int stored, level;
    } cases[] = {{INT_MAX, User::kMaxLevelNum},
                 {INT_MIN, 1},
                 {0, 1},
                 {-5, 1},
                 {User::kMaxLevelNum, User::kMaxLevelNum}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        PlayerPrefs::SetInt("LevelNum", c.stored);
        // Starts before Game::User(), because in the first pass making the profile already clamps
        // the level and logs it.
        LogCapture log;
        User& user = Game::User();
        // From the second pass on the profile exists, and without this call it would keep the
        // level of the case before.
        user.Init();
        EXPECT_EQ(user.LevelNum(), c.level);
        EXPECT_EQ(PlayerPrefs::GetInt("LevelNum", 0), c.level);
        // A stored kMaxLevelNum is in range, so it brings no message.
        EXPECT_EQ(log.Contains("stored LevelNum"), c.stored != c.level);
        user.SetLevelNum(user.LevelNum() + 1);
        // Level 1 goes to 2, while kMaxLevelNum stays where it is.
        EXPECT_EQ(user.LevelNum(), std::min(c.level + 1, User::kMaxLevelNum)) << "raising never overflows";
    }
}

TEST_F(UserTest, SecondInitRereadsAndNotifiesAgain) {
    User& user = Game::User();
    std::vector<int> coins;
    // Added after the first initialisation, so the single 5 comes from the second one.
    user.Coins.onChanged.Add(this, [&](int v) { coins.push_back(v); });
    PlayerPrefs::SetInt("Coins", 5);
    PlayerPrefs::SetInt("LevelNum", 4);
    user.Init();
    EXPECT_EQ(coins, std::vector<int>{5});
    EXPECT_EQ(user.LevelNum(), 4);
    EXPECT_EQ(Entry("Coins"), PrefValue(5));
}

}  // namespace
}  // namespace pw
