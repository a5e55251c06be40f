// The level generator: repeatable lists on any number of threads, continuing a list, the curve's
// targets, and requests that cannot be met.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "app/LevelChecker.h"
#include "app/LevelGenerator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/TempDir.h"

using namespace pw;

namespace {

// Binary mode keeps line endings as they are, since the tests compare exact bytes. A file that
// cannot be opened yields an empty string, so callers assert the exit code first.
std::string Slurp(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// What one run of the command leaves behind: its exit code and the text of both streams. `out`
// carries the list when the request names no output file.
struct Outcome {
    int code = 0;
    std::string out, err;
};

// Each run has its own Engine, alive from before the command until after its streams are read, so
// two runs in one test do not share one. The request is taken by const reference, so a test can
// change a single field and run it again.
Outcome Generate(const LevelGenerator::Request& r) {
    Engine engine;
    Outcome run;
    std::ostringstream out, err;
    run.code = LevelGenerator::RunCommand(r, out, err, false);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// Googletest builds a new fixture for each test, so each has its own directory. Members are
// destroyed in reverse order, so the log capture outlasts the directory.
class LevelGeneratorTest : public ::testing::Test {
protected:
    LogCapture log{true};
    test::TempDir dir;
};

}  // namespace

TEST_F(LevelGeneratorTest, TheSameSeedGivesTheSameBytesOnAnyNumberOfThreads) {
    LevelGenerator::Request r;
    r.count = 6;
    r.seed = 11;
    r.from = 20;
    r.to = 40;
    r.workers = 1;
    r.out = dir / "one.json";
    const Outcome one = Generate(r);
    ASSERT_EQ(one.code, 0) << one.err;
    // Seed, count and range stay as they were; only the thread count and the path change between
    // the two runs.
    r.workers = 4;
    r.out = dir / "four.json";
    const Outcome four = Generate(r);
    ASSERT_EQ(four.code, 0) << four.err;
    const std::string text = Slurp(dir / "one.json");
    EXPECT_EQ(text, Slurp(dir / "four.json"));
    EXPECT_FALSE(std::filesystem::exists(dir / "four.json.part"));
    EXPECT_NE(one.err.find("made 6 of 6 levels"), std::string::npos) << one.err;

    // Each level's score (in its comment) lies near its target; the list passes the checker.
    const std::regex score("score ([0-9.]+)\"");
    int i = 0;
    // The match with index i is held against the target of index i, so the scores must also stand
    // in the order of the curve.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), score); it != std::sregex_iterator();
         ++it, ++i)
        EXPECT_NEAR(std::stod((*it)[1]), LevelGenerator::Target(i, 6, 1, 20, 40), LevelGenerator::kTolerance);
    // The loop makes no comparison when nothing matches, so the count proves that all six scores
    // were seen.
    EXPECT_EQ(i, 6);
    Engine engine;
    std::ostringstream out, err;
    EXPECT_EQ(LevelChecker::RunCommand(dir / "one.json", false, out, err), 0) << out.str() << err.str();

    // Another seed, another list.
    r.seed = 12;
    r.out.clear();
    const Outcome other = Generate(r);
    ASSERT_EQ(other.code, 0) << other.err;
    EXPECT_NE(other.out, text) << "without --out the list goes to standard output";
    EXPECT_NE(other.out.find("\"levels\": ["), std::string::npos);
}

TEST_F(LevelGeneratorTest, AfterAListTheNewLevelsFollowItsTextAndNumbering) {
    const std::string before = R"({
  "defaults": {"LevelPrefab": "Level/Fridge", "BasketPrefab": "Basket/Default"},
  "levels": [
    { "id": "mine", "BoxDatas": [{"Prefab": "Box/3x3x1"}],
      "BasketObjects": [{"BasketObject": "Good/Apple", "CorrespondingObjectLevelCount": 2}] }
  ]
}
)";
    std::ofstream(dir / "before.json") << before;
    LevelGenerator::Request r;
    r.count = 2;
    r.from = r.to = 30;
    r.after = dir / "before.json";
    r.out = dir / "after.json";
    const Outcome run = Generate(r);
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string text = Slurp(dir / "after.json");
    // The first line break followed by two blanks and a bracket is the end of "levels", so the
    // kept part stops right after the last old level. Up to there the new file must repeat the old
    // one byte for byte.
    const std::string kept = before.substr(0, before.find("\n  ]"));
    EXPECT_EQ(text.substr(0, kept.size()), kept) << text;
    // Numbers follow the position in the list and not the old ids: the level called "mine" is the
    // first, so the two new ones become 2 and 3.
    EXPECT_NE(text.find("\"id\": \"2\""), std::string::npos);
    EXPECT_NE(text.find("\"id\": \"3\""), std::string::npos);

    // A list whose levels are not its last key cannot be continued.
    std::ofstream(dir / "odd.json") << R"({ "levels": [ { "BoxDatas": [{"Prefab": "Box/3x3x1"}],
      "BasketObjects": [{"BasketObject": "Good/Apple", "CorrespondingObjectLevelCount": 2}] } ],
      "defaults": {"LevelPrefab": "Level/Fridge", "BasketPrefab": "Basket/Default"} })";
    r.after = dir / "odd.json";
    r.out = dir / "odd-out.json";
    const Outcome odd = Generate(r);
    // Code 2 marks a list that cannot be continued; the requests in the last test, which cannot be
    // met, end with 1.
    EXPECT_EQ(odd.code, 2);
    EXPECT_NE(odd.err.find("last key"), std::string::npos) << odd.err;
    EXPECT_FALSE(std::filesystem::exists(r.out));
}

TEST_F(LevelGeneratorTest, ACurveRisesWithABreatherAfterEveryTenthLevel) {
    double last = -1;
    for (int i = 0; i < 30; ++i) {
        const double t = LevelGenerator::Target(i, 30, 1, 20, 50);
        EXPECT_GE(t, 20);
        EXPECT_LE(t, 50);
        // i + 1 is the level's number, so levels 11 and 21 must drop below the one before. Level 1
        // fits the formula too but has no predecessor, which is why i > 0 is asked.
        if ((i + 1) % 10 == 1 && i > 0) {
            EXPECT_LT(t, last) << "level " << i + 1 << " is a breather";
        } else if (i > 0) {
            EXPECT_GT(t, last) << "level " << i + 1;
        }
        last = t;
    }
    EXPECT_EQ(LevelGenerator::Target(0, 1, 1, 30, 40), 30) << "a list of one level sits at FROM";
    // The third argument is the number of the first new level: 11 is a breather by its number
    // although it opens this list, and its dip is held at 30.
    EXPECT_EQ(LevelGenerator::Target(0, 5, 11, 30, 40), 30) << "a breather never falls below FROM";
}

TEST_F(LevelGeneratorTest, ARequestThatCannotBeMetSaysWhatAndWritesNothing) {
    // Three different reasons to refuse: nothing to make, a range that runs backwards, and a range
    // that is well formed but whose start is out of reach.
    const struct {
        int count;
        double from, to;
        const char* says;
    } cases[] = {
        {0, 20, 40, "cannot make 0 levels"},
        {3, 60, 20, "difficulty 60-20 cannot be met"},
        {2, 97, 100, "no mix of the shipped templates reaches difficulty 97.0"},
    };
    for (const auto& c : cases) {
        LevelGenerator::Request r;
        r.count = c.count;
        r.from = c.from;
        r.to = c.to;
        r.out = dir / "never.json";
        const Outcome run = Generate(r);
        EXPECT_EQ(run.code, 1) << c.says;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        // Exactly one line break means the reason is the only line written, with no progress lines
        // around it.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_FALSE(std::filesystem::exists(r.out)) << c.says;
        // The ".part" name beside the output must be absent too, so a refused request leaves no
        // half-written list.
        EXPECT_FALSE(std::filesystem::exists(dir / "never.json.part")) << c.says;
    }
}
