// The level checker over the shipped level list (every level must be winnable under the grid's
// placement rules), and over small lists whose verdict is known.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/AssetLoader.h"
#include "app/Difficulty.h"
#include "app/GameScenes.h"
#include "app/LevelChecker.h"
#include "gameplay/AllLevels.h"
#include "gameplay/BasketManager.h"
#include "gameplay/GamePlay.h"
#include "gameplay/LevelManager.h"
#include "gameplay/PackSearch.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "profile/Game.h"
#include "support/TempDir.h"

using namespace pw;

namespace {

// Boxes of one row (3 x 1 and 2 x 1 columns, 2 layers) and goods of 1, 2 and 3 cells, each of its own
// colour but for T/Rose, a single of nearly T/One's red.
const char* kTemplates = R"(
  "templates": {
    "goods": { "T/One": { "color": [0.9, 0.2, 0.2] }, "T/Long": { "XSize": 2, "color": [0.2, 0.4, 0.9] },
               "T/Tall": { "ZSize": 2, "color": [0.2, 0.7, 0.3] }, "T/Rose": { "color": [0.92, 0.25, 0.22] } },
    "boxes": { "T/Row3": { "sizeX": 3, "sizeY": 1, "sizeZ": 2, "gridSize": 0.33, "position": [0, 1, -3] },
               "T/Row2": { "sizeX": 2, "sizeY": 1, "sizeZ": 2, "gridSize": 0.33, "position": [0, 1, -3] } }
  },
  "defaults": { "LevelPrefab": "Level/Fridge", "BasketPrefab": "Basket/Default" },)";

// One level: a box and (good, count) baskets.
std::string Level(const std::string& box, const std::string& baskets) {
    return R"({ "BoxDatas": [ { "Prefab": ")" + box + R"(" } ], "BasketObjects": [ )" + baskets + " ] }";
}
std::string Basket(const std::string& good, int count) {
    return R"({ "BasketObject": ")" + good + R"(", "CorrespondingObjectLevelCount": )" +
           std::to_string(count) + " }";
}

class ShippedLevelsTest : public ::testing::Test {
protected:
    ShippedLevelsTest() {
        auto loaded = AssetLoader().LoadGame();
        EXPECT_TRUE(loaded) << loaded.error;
        if (loaded) assets = std::move(*loaded.value);
    }
    std::shared_ptr<const AllLevels> Parse(const std::string& levels) {
        auto r =
            AssetLoader::ParseLevels(std::string("{") + kTemplates + R"( "levels": [ )" + levels + " ] }",
                                     "test-levels.json", engine.templates());
        EXPECT_TRUE(r) << r.error;
        return r ? *r.value : nullptr;
    }

    Engine engine;
    LogCapture log{true};
    GameAssets assets;
};

TEST_F(ShippedLevelsTest, EveryShippedLevelIsWinnableWithGoodsToldApart) {
    ASSERT_TRUE(assets.levels);
    EXPECT_GE(assets.levels->Levels.size(), 30u);
    LevelChecker checker(assets.config);
    for (const LevelChecker::LevelReport& r : checker.CheckAll(*assets.levels)) {
        EXPECT_TRUE(r.Passes()) << LevelChecker::Describe(r);
        // A winning sequence places every good once, and no sequence ever needs more.
        if (r.winnable) {
            EXPECT_FALSE(r.moves.empty()) << LevelChecker::Describe(r);
        }
    }
}

TEST_F(ShippedLevelsTest, WinsFoundOnTheCellsWinTheRealGrid) {
    // The difficulty measure and the generator search the levels' cells, not the scene: every
    // sequence they find must win the level built with the real grid, which lands each good itself.
    ASSERT_TRUE(assets.levels);
    LevelChecker checker(assets.config);
    for (int n = 1; n <= static_cast<int>(assets.levels->Levels.size()); ++n) {
        const auto* level = dynamic_cast<const LevelData*>(assets.levels->Levels[size_t(n - 1)].get());
        ASSERT_NE(level, nullptr);
        const PackModel model = PackModel::Of(*level);
        PackState state(model);
        std::vector<PackMove> moves;
        ASSERT_TRUE(PackSearch(model).Solve(state, moves)) << "level " << n;
        EXPECT_EQ(state.Placed(), 0) << "the search leaves the state as it found it";
        std::vector<LevelChecker::Move> taps;
        taps.reserve(moves.size());
        for (const PackMove& m : moves) taps.push_back({m.basket, m.box, m.x, m.y});
        EXPECT_TRUE(checker.Replay(*assets.levels, n, taps)) << "level " << n;
    }
}

TEST_F(ShippedLevelsTest, TheShippedListRisesOnItsCurve) {
    // Levels 34-300 are generated on the documented curve after the designers' 33 (docs/levels.md).
    ASSERT_TRUE(assets.levels);
    ASSERT_EQ(assets.levels->Levels.size(), 300u);
    const auto figures = MeasureLevels(*assets.levels, DifficultyOptions{});
    std::vector<double> numbers, scores;
    for (size_t i = 33; i < figures.size(); ++i) {
        EXPECT_TRUE(figures[i].proven) << "level " << i + 1;
        numbers.push_back(double(i + 1));
        scores.push_back(figures[i].score);
    }
    EXPECT_GE(Spearman(numbers, scores), 0.8);
}

TEST_F(ShippedLevelsTest, EveryBasketOfEveryLevelCanBeTappedOnTheRow) {
    // Basket i's tap band is row-local z BasketMargin * i +- BasketMargin / 2; a tap lands only
    // where the row's slab is.
    ASSERT_TRUE(assets.levels);
    const float m = assets.config.BasketMargin;
    const float lo = GameScenes::kBasketRowSlabCenter.z - GameScenes::kBasketRowSlabSize.z / 2;
    const float hi = GameScenes::kBasketRowSlabCenter.z + GameScenes::kBasketRowSlabSize.z / 2;
    for (size_t i = 0; i < assets.levels->Levels.size(); ++i) {
        const auto* level = dynamic_cast<const LevelData*>(assets.levels->Levels[i].get());
        ASSERT_NE(level, nullptr);
        const float last = m * (static_cast<float>(level->BasketObjects.size()) - 1);
        EXPECT_LE(lo, -m / 2) << "level " << i + 1;
        EXPECT_GE(hi, last + m / 2) << "level " << i + 1 << ": the last of " << level->BasketObjects.size()
                                    << " baskets lies beyond the row's touch slab";
    }
}

TEST_F(ShippedLevelsTest, VerdictsFollowThePlacementRules) {
    struct Case {
        const char* what;
        std::string level;
        bool winnable;
    } cases[] = {
        {"three singles fill most of a row", Level("T/Row3", Basket("T/One", 3)), true},
        // Two long goods and two singles fill 3 x 2 exactly: the long ones must share a layer
        // with a single each, which the grid's lowest-layer rule allows in the right order.
        {"longs and singles fill the box", Level("T/Row3", Basket("T/Long", 2) + "," + Basket("T/One", 2)),
         true},
        // Enough cells, yet the second long good always lands on one cell of the first or across
        // the gap, leaving two cells the third cannot use.
        {"three longs in 3 x 2", Level("T/Row3", Basket("T/Long", 3)), false},
        // The tall good takes a whole column; the long one then finds no layer with both free.
        {"tall and long in 2 x 2", Level("T/Row2", Basket("T/Tall", 1) + "," + Basket("T/Long", 1)), false},
    };
    std::string list;
    for (const Case& c : cases) list += (list.empty() ? "" : ",") + c.level;
    auto levels = Parse(list);
    ASSERT_TRUE(levels);
    LevelChecker checker(assets.config);
    const auto reports = checker.CheckAll(*levels);
    ASSERT_EQ(reports.size(), std::size(cases));
    for (size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].number, static_cast<int>(i) + 1);
        EXPECT_EQ(reports[i].winnable, cases[i].winnable)
            << cases[i].what << ": " << LevelChecker::Describe(reports[i]);
        if (!cases[i].winnable) {
            EXPECT_FALSE(reports[i].problem.empty()) << cases[i].what;
            EXPECT_NE(
                LevelChecker::Describe(reports[i]).find("level " + std::to_string(i + 1) + ": NOT WINNABLE"),
                std::string::npos);
        }
    }
}

TEST_F(ShippedLevelsTest, GoodsTooCloseInColourFailTheCheck) {
    const struct {
        const char* what;
        std::string level;
        const char* clash;  // empty: the goods are told apart
    } cases[] = {
        {"red beside blue and green", Level("T/Row3", Basket("T/One", 1) + "," + Basket("T/Long", 1)), ""},
        {"one good in two baskets", Level("T/Row3", Basket("T/One", 1) + "," + Basket("T/One", 1)), ""},
        {"two reds",
         Level("T/Row3", Basket("T/Long", 1) + "," + Basket("T/One", 1) + "," + Basket("T/Rose", 1)),
         "goods \"T/One\" and \"T/Rose\" are too close in colour to tell apart (difference 2.5, at least 15 "
         "wanted)"},
        {"an empty basket shows nothing", Level("T/Row3", Basket("T/One", 1) + "," + Basket("T/Rose", 0)),
         ""},
    };
    std::string list;
    for (const auto& c : cases) list += (list.empty() ? "" : ",") + c.level;
    auto levels = Parse(list);
    ASSERT_TRUE(levels);
    LevelChecker checker(assets.config);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const int number = static_cast<int>(i) + 1;
        const LevelChecker::LevelReport r = checker.Check(*levels, number);
        EXPECT_EQ(r.colorClash, cases[i].clash) << cases[i].what;
        EXPECT_TRUE(r.winnable) << cases[i].what;
        EXPECT_EQ(r.Passes(), r.colorClash.empty()) << cases[i].what;
        if (!r.colorClash.empty()) {
            EXPECT_EQ(LevelChecker::Describe(r),
                      "level " + std::to_string(number) + ": GOODS LOOK ALIKE: " + r.colorClash);
        }
    }
}

TEST_F(ShippedLevelsTest, LevelsThatCanNeverBeWonAreRefusedBeforeTheSearch) {
    const struct {
        const char* what;
        std::string level, message;
    } cases[] = {
        {"more cells than the box holds", Level("T/Row3", Basket("T/One", 7)),
         "test-levels.json: level 1: its goods fill 7 cells, more than the 6 cells of its boxes"},
        {"no goods at all", Level("T/Row3", Basket("T/One", 0)),
         "test-levels.json: level 1: its baskets hold no goods"},
    };
    for (const auto& c : cases) {
        auto r =
            AssetLoader::ParseLevels(std::string("{") + kTemplates + R"( "levels": [ )" + c.level + " ] }",
                                     "test-levels.json", engine.templates());
        EXPECT_FALSE(r) << c.what;
        EXPECT_EQ(r.error.rfind(c.message, 0), 0u) << c.what << ": " << r.error;
    }
}

TEST_F(ShippedLevelsTest, TheSearchKeepsItsLimitInsideEveryLoop) {
    // The widest box there may be: one state alone has 256 columns to tap, so a limit looked at
    // only between states would be overrun many times over.
    auto levels = Parse(
        R"({ "BoxDatas": [ { "Prefab": { "sizeX": 16, "sizeY": 16, "sizeZ": 16, "gridSize": 0.1, "position": [0, 1, -3] } } ],
             "BasketObjects": [ )" +
        Basket("T/One", 100) + " ] }");
    ASSERT_TRUE(levels);
    LevelChecker checker(assets.config, {.attempts = 10, .seconds = 1e9});
    const auto r = checker.Check(*levels, 1);
    EXPECT_FALSE(r.winnable);
    EXPECT_LE(r.attempts, 10);
    EXPECT_NE(r.problem.find("not proven: the search stopped after trying 10 placements"), std::string::npos)
        << r.problem;
}

// The report lines of --check-levels, in the words docs/console.md explains.
TEST_F(ShippedLevelsTest, ReportLinesSayMovesAndSearchApart) {
    LevelChecker::LevelReport won;
    won.number = 3;
    won.winnable = true;
    won.moves.resize(12);
    won.seconds = 0.0041;
    won.attempts = 230;
    won.deadStates = 17;
    LevelChecker::LevelReport lost;
    lost.number = 4;
    lost.problem = "no sequence of taps places every good";
    EXPECT_EQ(LevelChecker::Describe(won),
              "level 3: winnable in 12 moves (search: 4.1 ms, 230 placements tried, 17 positions ruled out)");
    EXPECT_EQ(LevelChecker::Describe(lost), "level 4: NOT WINNABLE: no sequence of taps places every good");
}

TEST_F(ShippedLevelsTest, ReplayWinsOnlyWithTheWholeSequence) {
    auto levels = Parse(Level("T/Row3", Basket("T/Long", 2) + "," + Basket("T/One", 2)));
    ASSERT_TRUE(levels);
    LevelChecker checker(assets.config);
    const LevelChecker::LevelReport r = checker.Check(*levels, 1);
    ASSERT_TRUE(r.winnable) << LevelChecker::Describe(r);
    ASSERT_EQ(r.moves.size(), 4u);
    EXPECT_TRUE(checker.Replay(*levels, 1, r.moves));
    std::vector<LevelChecker::Move> shortOne(r.moves.begin(), r.moves.end() - 1);
    EXPECT_FALSE(checker.Replay(*levels, 1, shortOne));
    std::vector<LevelChecker::Move> tooMany = r.moves;
    tooMany.push_back(r.moves.back());
    EXPECT_FALSE(checker.Replay(*levels, 1, tooMany));
}

TEST_F(ShippedLevelsTest, RefusesToRunBesideAnotherGameScene) {
    auto levels = Parse(Level("T/Row3", Basket("T/One", 3)));
    ASSERT_TRUE(levels);
    GameObject::Create("GamePlay")->AddComponent<GamePlay>()->GameConfig = assets.config;
    GameObject::Create("LevelManager")->AddComponent<LevelManager>()->SetEnabled(false);
    GameObject::Create("BasketManager")->AddComponent<BasketManager>();
    // A caller's bug: debug builds stop at once; release builds check nothing and say why.
    EXPECT_DEBUG_DEATH(
        {
            LevelChecker checker(assets.config);
            const LevelChecker::LevelReport r = checker.Check(*levels, 1);
            EXPECT_FALSE(r.winnable);
            EXPECT_NE(r.problem.find("another game scene"), std::string::npos) << r.problem;
        },
        "use an engine that runs no game scene");
    EXPECT_EQ(LevelManager::Instance->LevelData, nullptr) << "the other scene's level manager built nothing";
}

TEST_F(ShippedLevelsTest, CommandNamesTheUnwinnableLevelAndFailsOnABrokenFile) {
    test::TempDir dir;
    {
        std::ofstream f(dir / "levels.json");
        f << "{" << kTemplates << R"( "levels": [ )" << Level("T/Row3", Basket("T/One", 2)) << ","
          << Level("T/Row3", Basket("T/Long", 3)) << " ] }";
    }
    std::ostringstream out, err;
    EXPECT_EQ(LevelChecker::RunCommand(dir / "levels.json", false, out, err), 1) << out.str() << err.str();
    EXPECT_NE(out.str().find("level 1: winnable in 2 moves"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("level 2: NOT WINNABLE"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("1 of 2 levels fail the check: 2"), std::string::npos) << out.str();

    std::ostringstream out2, err2;
    EXPECT_EQ(LevelChecker::RunCommand(dir / "missing.json", false, out2, err2), 2);
    EXPECT_NE(err2.str().find("missing.json"), std::string::npos) << err2.str();
}

}  // namespace
