/*
 * Checks that the accessors of Game make their modules on first use and hand back the same ones
 * afterwards, and that Singleton ties its instance to an engine. The fixture's engine starts with
 * an empty store, so a stored entry reveals that the profile was made. An Engine built in an inner
 * scope becomes the current one until it ends; the outer engine's modules then answer again,
 * unchanged.
 */
#include "profile/Game.h"

#include "ProfileFixture.h"
#include "profile/Singleton.h"

namespace pw {
namespace {

using GameTest = test::ProfileFixture;

TEST_F(GameTest, ModulesAreMadeOnFirstAccessAndKept) {
    EXPECT_FALSE(Entry("Coins"));  // nothing made yet
    User& user = Game::User();
    EXPECT_EQ(Entry("Coins"), PrefValue(200));  // the profile initialised itself when made
    EXPECT_EQ(&Game::User(), &user);
    EXPECT_EQ(Singleton<User>::Instance(), &user);
    EXPECT_EQ(&Game::SkinManager(), &Game::SkinManager());
    EXPECT_EQ(&Game::LevelManager(), &Game::LevelManager());
    EXPECT_EQ(&Game::EventManager(), &Game::EventManager());
    EXPECT_EQ(Game::EventManager().InitCount(), 1);
    // Differs from the default of 200, so the outer profile can be told from the second engine's.
    user.Coins.SetValue(1);

    {
        Engine second;  // another game side by side: its own modules over its own store
        EXPECT_EQ(Singleton<User>::Instance(), nullptr);
        EXPECT_NE(&Game::User(), &user);
        EXPECT_EQ(Game::User().Coins.Value(), 200);
        EXPECT_FALSE(Game::IsAnalysisInited());
        // Set just before this engine ends: the outer engine must still read false, so the flag
        // cannot be shared.
        Game::SetIsAnalysisInited(true);
    }
    EXPECT_EQ(&Game::User(), &user);
    EXPECT_EQ(user.Coins.Value(), 1);
    EXPECT_FALSE(Game::IsAnalysisInited());
}

TEST_F(GameTest, AllModulesInitedNeedsBothFlags) {
    EXPECT_FALSE(Game::IsAnalysisInited());
    EXPECT_FALSE(Game::IsAdsInited());
    Game::SetIsAnalysisInited(true);
    EXPECT_FALSE(Game::IsAllModuleInited());
    Game::SetIsAdsInited(true);
    EXPECT_TRUE(Game::IsAllModuleInited());
}

// Counts its instances; made only through Singleton.
class Counted {
public:
    // Up by one per construction and down by one per destruction, so a leak leaves it above 0.
    static inline int alive = 0;
    ~Counted() { --alive; }

private:
    friend class Singleton<Counted>;
    Counted() { ++alive; }
};

TEST(SingletonTest, CreateReplacesAndDestroyEmpties) {
    const Engine engine;
    EXPECT_EQ(Singleton<Counted>::Instance(), nullptr);
    Singleton<Counted>::Create();
    Counted* first = Singleton<Counted>::Instance();
    ASSERT_NE(first, nullptr);
    Singleton<Counted>::Create();  // the earlier one is destroyed
    // Two were made and one destroyed: 2 - 1 = 1.
    EXPECT_EQ(Counted::alive, 1);
    Singleton<Counted>::Destroy();
    EXPECT_EQ(Singleton<Counted>::Instance(), nullptr);
    EXPECT_EQ(Counted::alive, 0);
    Singleton<Counted>::Create();  // goes with the engine
}

TEST(SingletonTest, TheInstanceGoesWithItsEngine) {
    {
        const Engine engine;
        Singleton<Counted>::Create();
        EXPECT_EQ(Counted::alive, 1);
    }
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_EQ(Singleton<Counted>::Instance(), nullptr);  // no engine: none
}

}  // namespace
}  // namespace pw
