#pragma once
// Proves levels winnable. A level is won when every good of every basket has been placed, and a
// good lands where the box grid decides (lowest layer, best footprint by priority), so a level can
// look fine and still be lost: the goods may not all fit the way the grid packs them.
//
// The checker builds each level with the real level manager on a small headless stage (game
// controller with the tuning record, level manager, basket row) and searches sequences of player
// taps: select a basket, tap column (x, y) of a box. Every tap goes through the grid's own
// BaseBoxGrid::PlaceObject(x, y, good), then the basket and the level manager are told as a drop
// from the player would tell them; the level counts as won when the level manager declares the win
// (GamePlay enters Result).
//
// Search: depth first, greedy first, in two passes. Goods are ranked by how few places they can go:
// tall ones first (they need whole free columns), then by footprint. The first pass places the
// goods strictly in that order, which is how a packer works and finds most wins at once; only when
// it fails does the second pass try every order, which is complete and so also proves a level
// unwinnable. At each state, for the basket being placed, every column of every box is tapped
// once and the distinct landing spots are tried lowest layer first, then in box and row order. A
// tap is taken back by restoring the cells it filled (the grid's erase takes the topmost good of a
// stack, which need not be the last one placed). States are remembered by a hash of the cell
// occupancy in which boxes made from the same template are interchangeable; a state is cut at
// once when its free cells cannot hold the remaining goods or some remaining good has no free
// block of its size left (cells only fill up, so it never will). A winning sequence is replayed on
// a fresh build of the level before it is reported.
//
// The checker runs no frames: it empties the destroy queue and sweeps routines and tweens itself,
// without moving the clock, so it may share an engine with a scene that is waiting to start.
//
// Before the search, the goods of a level must be told apart at a glance: no two of its goods may
// be closer in colour (CIEDE2000 on their materials' colours) than kMinGoodsColorDifference. A
// level that fails this fails the check whether or not it is winnable.
//
// Only single taps without erasing are searched: a sequence found proves the level winnable; none
// found within the limits makes the level fail the check (drags and erasing might still win it).
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/GameConfig.h"
#include "platform/core/Object.h"
#include "platform/core/Result.h"

namespace pw {

class AllLevels;
class GameObject;

class LevelChecker {
public:
    /// One player step: select basket `basket` (row order), tap column (x, y) of box `box`
    /// (BoxDatas order).
    struct Move {
        int basket = 0, box = 0, x = 0, y = 0;
        bool operator==(const Move&) const = default;
    };

    /// Bounds of the search of one level; a level that reaches one is reported as not proven.
    struct Limits {
        long attempts = 3'000'000;  ///< taps tried, the first (in-order) pass taking at most a quarter
        double seconds = 60;        ///< wall-clock seconds
    };

    struct LevelReport {
        int number = 0;           ///< level number, 1-based
        bool winnable = false;    ///< a winning sequence was found and replayed
        std::vector<Move> moves;  ///< that sequence (one move per good)
        long attempts = 0;        ///< taps the search tried
        long deadStates = 0;      ///< states found to lead nowhere
        double seconds = 0;       ///< search time, wall clock
        std::string problem;      ///< why the level is not winnable, when it is not
        std::string colorClash;   ///< which two goods look alike, when two do
        /// Winnable and every good tellable from the others.
        bool Passes() const { return winnable && colorClash.empty(); }
    };

    /// Smallest CIEDE2000 difference between the colours of two goods of one level (docs/levels.md).
    static constexpr float kMinGoodsColorDifference = 15;
    /// The first pair of goods of level `number` whose colours differ by less than
    /// kMinGoodsColorDifference, as a sentence naming both; empty when every pair differs enough.
    static std::string ColorClash(const AllLevels& levels, int number);

    /// Builds the stage in the current engine, which must not run a game scene (no GamePlay,
    /// LevelManager or BasketManager yet). The stage is destroyed with the checker.
    LevelChecker(const GameConfig& config, Limits limits);
    explicit LevelChecker(const GameConfig& config) : LevelChecker(config, Limits{}) {}
    ~LevelChecker();
    LevelChecker(const LevelChecker&) = delete;
    LevelChecker& operator=(const LevelChecker&) = delete;

    /// Searches level `number` of `levels` (entry number - 1).
    LevelReport Check(const AllLevels& levels, int number);
    /// Every entry of `levels`, in order.
    std::vector<LevelReport> CheckAll(const AllLevels& levels);
    /// Builds level `number` afresh and plays `moves`; true when the last move wins the level and
    /// no earlier one does. Every move must place a good.
    bool Replay(const AllLevels& levels, int number, const std::vector<Move>& moves);

    /// One line for a report, e.g. "level 3: winnable in 12 moves (search: 4.1 ms, 230 placements
    /// tried, 17 positions ruled out)" (docs/console.md, "Other modes"); a level whose goods look
    /// alike reads "level 8: GOODS LOOK ALIKE: ...".
    static std::string Describe(const LevelReport& r);

    /// `packwise --check-levels [FILE]`: checks the level list in `levelsFile` (levels.json format;
    /// empty: the shipped list) over the shipped tuning record and templates, in an engine of its
    /// own when none exists, writing one line per level to `out` and faults to `err`. Returns the process
    /// exit code: 0 when every level passes, 1 otherwise, 2 when an asset cannot be loaded.
    /// With `difficulty`, also each level's difficulty figures and score (app/Difficulty.h) and the
    /// rank correlation of level number and score over the list.
    static int RunCommand(const std::filesystem::path& levelsFile, bool difficulty, std::ostream& out,
                          std::ostream& err);

private:
    class Search;

    /// The controller, level manager and basket row in charge are the checker's own.
    bool OwnsStage() const;
    Status Build(const AllLevels& levels, int number);
    void EndLevel();

    Limits m_limits;
    Ref<GameObject> m_root;
};

}  // namespace pw
