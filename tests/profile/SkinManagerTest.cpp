/*
 * Checks that skin 0 is in the unlocked list after Init whatever was stored, and that unlocking
 * changes, saves and announces the list just for a new skin. The list is stored as numbers joined
 * by "|", in the order they were added.
 */
#include "profile/SkinManager.h"

#include "ProfileFixture.h"
#include "platform/store/PlayerPrefs.h"

namespace pw {
namespace {

using SkinManagerTest = test::ProfileFixture;

TEST_F(SkinManagerTest, SkinZeroIsAlwaysUnlockedAfterInit) {
    struct Case {
        std::optional<std::string> stored;
        std::string after;
    };
    const Case cases[] = {
        {std::nullopt, "0"},  // first start
        {"", "0"},           {"3|5", "3|5|0"},
        {"0|3", "0|3"},      {"5|x", "5|0"},  // the unreadable piece reads as 0, which is then present
    };
    for (const Case& c : cases) {
        // Its own store and its own SkinManager keep one case's list out of the next.
        Engine start;  // a fresh start, current until the end of the case
        if (c.stored) PlayerPrefs::SetString("UnlockedSkin", *c.stored);
        SkinManager& skins = Game::SkinManager();
        skins.Init();
        EXPECT_EQ(PlayerPrefs::GetString("UnlockedSkin", "<absent>"), c.after)
            << c.stored.value_or("<absent>");
        EXPECT_TRUE(skins.IsUnlock(0));
    }
}

TEST_F(SkinManagerTest, UnlockingAddsOnceAndNotifiesOnlyForNewSkins) {
    SkinManager& skins = Game::SkinManager();
    skins.Init();
    int told = 0;
    // Added after Init, so the skin 0 that Init put in is not counted.
    skins.UnlockedSkin.onChanged.Add(this, [&](const std::vector<int>&) { ++told; });

    EXPECT_FALSE(skins.IsUnlock(7));
    skins.UnlockSkin(7);
    EXPECT_TRUE(skins.IsUnlock(7));
    EXPECT_EQ(PlayerPrefs::GetString("UnlockedSkin", ""), "0|7");
    EXPECT_EQ(told, 1);

    // Any save would overwrite this marker, while the manager goes on answering from its list in
    // memory.
    PlayerPrefs::SetString("UnlockedSkin", "untouched");
    skins.UnlockSkin(7);
    skins.UnlockSkin(0);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(PlayerPrefs::GetString("UnlockedSkin", ""), "untouched");  // not even rewritten
}

}  // namespace
}  // namespace pw
