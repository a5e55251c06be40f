// The difficulty measure on small levels whose verdict is plain, the simulated player's seeding,
// and the rank correlation.
#include <gtest/gtest.h>

#include <cmath>

#include "app/Difficulty.h"
#include "app/SimPlayer.h"

using namespace pw;

namespace {

PackModel Level(std::vector<PackModel::Box> boxes, std::vector<PackModel::Good> goods) {
    PackModel m;
    m.boxes = std::move(boxes);
    m.goods = std::move(goods);
    return m;
}

}  // namespace

TEST(DifficultyTest, ScoresGrowWithWhatALevelAsks) {
    // Two apples in a roomy box; a full box of longs and singles; the same mix in three boxes.
    const PackModel easy = Level({{3, 3, 1, 0}}, {{{1, 1, 1}, 2}});
    const PackModel tight = Level({{3, 2, 2, 0}}, {{{2, 1, 1}, 4}, {{1, 1, 1}, 4}});
    const PackModel big = Level({{4, 3, 2, 0}, {4, 3, 2, 0}, {3, 3, 2, 2}},
                                {{{2, 2, 2}, 3}, {{2, 1, 1}, 8}, {{1, 1, 2}, 6}, {{1, 1, 1}, 14}});
    const DifficultyFigures e = MeasureDifficulty(easy, {}), t = MeasureDifficulty(tight, {}),
                            b = MeasureDifficulty(big, {});
    for (const auto* f : {&e, &t, &b}) {
        EXPECT_TRUE(f->proven) << f->Describe();
        EXPECT_TRUE(f->complete);
        EXPECT_GE(f->score, 0);
        EXPECT_LE(f->score, 100);
    }
    EXPECT_EQ(e.moves, 2);
    EXPECT_NEAR(e.fill, 2.0 / 9, 1e-9);
    EXPECT_EQ(e.sim.winRate, 1);
    EXPECT_LT(e.score, t.score) << e.Describe() << "\n" << t.Describe();
    EXPECT_LT(t.score, b.score) << t.Describe() << "\n" << b.Describe();
}

TEST(DifficultyTest, AnUnwinnableLevelIsNotProvenAndScoresNothing) {
    // Three longs in a 3 x 1 x 2 box: the second always lands across the gap the first left.
    const DifficultyFigures f = MeasureDifficulty(Level({{3, 1, 2, 0}}, {{{2, 1, 1}, 3}}), {});
    EXPECT_FALSE(f.proven);
    EXPECT_EQ(f.score, 0);
    EXPECT_NE(f.Describe().find("not proven"), std::string::npos);
}

TEST(DifficultyTest, FiguresDependOnTheSeedAloneAndPlaysSplitCleanly) {
    const PackModel m = Level({{3, 3, 2, 0}, {3, 2, 1, 1}}, {{{2, 2, 1}, 2}, {{1, 1, 2}, 3}, {{1, 1, 1}, 6}});
    DifficultyOptions o;
    o.seed = 9;
    EXPECT_EQ(MeasureDifficulty(m, o).Describe(), MeasureDifficulty(m, o).Describe());
    SimPlayer p(m, 0.6);
    const SimFigures whole = p.Play(200, 5), split = p.Play(40, 5).Merged(p.Play(160, 45));
    EXPECT_EQ(whole.plays, split.plays);
    EXPECT_NEAR(whole.winRate, split.winRate, 1e-12);
    EXPECT_NEAR(whole.undos, split.undos, 1e-12);
    EXPECT_NEAR(whole.noFits, split.noFits, 1e-12);
    EXPECT_NEAR(whole.starNoWin, split.starNoWin, 1e-12);
    // A measurement cut short for a window it cannot reach says so.
    o.wantLow = 99;
    EXPECT_FALSE(MeasureDifficulty(m, o).complete);
}

TEST(DifficultyTest, SpearmanRanksWithTies) {
    const struct {
        std::vector<double> a, b;
        double rho;
    } cases[] = {
        {{1, 2, 3, 4}, {10, 20, 30, 40}, 1},
        {{1, 2, 3, 4}, {4, 3, 2, 1}, -1},
        {{1, 2, 3, 4}, {1, 3, 2, 4}, 0.8},
        {{1, 2, 3}, {5, 5, 5}, 0},                  // a constant series ranks nothing
        {{1, 2, 3, 4}, {1, 1, 2, 2}, 0.894427191},  // ties take their mean rank
        {{1}, {1}, 0},
    };
    for (const auto& c : cases) EXPECT_NEAR(Spearman(c.a, c.b), c.rho, 1e-6);
    EXPECT_EQ(Spearman({1, 2}, {1, 2, 3}), 0) << "series of unequal length";
}
