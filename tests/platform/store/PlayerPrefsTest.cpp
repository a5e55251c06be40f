/*
 * Shows that the static PlayerPrefs calls act on the store of the current Engine, and that
 * swapping that store changes what they see at once.
 */
#include "platform/store/PlayerPrefs.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/store/MemoryPrefStore.h"
#include "platform/store/SqlitePrefStore.h"
#include "support/TempDir.h"

namespace pw {
namespace {

TEST(PlayerPrefsTest, ReachesTheCurrentEnginesStore) {
    test::TempDir dir;
    {
        Engine engine;
        EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 0);  // defaults: 0 and the empty text
        EXPECT_EQ(PlayerPrefs::GetString("UserName"), "");
        PlayerPrefs::SetInt("Coins", 5);
        EXPECT_EQ(engine.prefs().GetInt("Coins", 0), 5);

        engine.SetPrefStore(SqlitePrefStore::Open(dir / "prefs.db"));
        // The 5 set earlier stays behind in the memory store; SetPrefStore does not copy entries
        // across.
        EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
        PlayerPrefs::SetString("UserName", "Ada");
        PlayerPrefs::SetInt("Coins", 7);
        PlayerPrefs::DeleteKey("Coins");
    }
    Engine engine;  // a new engine starts from memory
    EXPECT_FALSE(PlayerPrefs::HasKey("UserName"));
    engine.SetPrefStore(SqlitePrefStore::Open(dir / "prefs.db"));
    EXPECT_EQ(PlayerPrefs::GetString("UserName", "none"), "Ada");
    // The deletion was saved too, so the default -1 comes back and not 7.
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", -1), -1);
}

}  // namespace
}  // namespace pw
