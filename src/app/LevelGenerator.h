#pragma once
// Makes level lists: `packwise --generate-levels N [--seed S] [--difficulty FROM-TO] [--out FILE]
// [--after FILE]` (docs/levels.md, "Generated levels").
//
// A candidate level is drawn from the shipped templates: boxes on the fridge's floor and shelves
// (one box a tier, or two 3-wide boxes side by side; every tier on the one below, the top under
// the cabinet's roof), goods whose colours all differ by the checker's CIEDE2000 rule, counts that
// fill the boxes up to a share that rises with the difficulty. Its cells are searched (PackSearch)
// and measured (MeasureDifficulty); it is taken when it is proven winnable, its score lies within
// kTolerance of the curve's target for its place, and its box set and goods repeat no level before
// it. The list as a whole is proven again by the level checker on the real grid before it is
// written.
//
// Repeatable: candidate k of level i is drawn from a generator seeded by (seed, i, k) alone, and
// level i takes the lowest k that passes, so the same seed gives the same list byte for byte on
// any number of cores. The candidates are tried on every usable core.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>

namespace pw {

class LevelGenerator {
public:
    struct Request {
        int count = 0;                ///< levels to make
        uint32_t seed = 1;            ///< of the whole list
        double from = 20, to = 60;    ///< the difficulty of the first and the last level
        std::filesystem::path out;    ///< empty: standard output
        std::filesystem::path after;  ///< a list the new levels continue (copied first); empty: none
        int workers = 0;              ///< threads; 0: every usable core
    };

    /// How far a level's score may lie from its target.
    static constexpr double kTolerance = 3;
    /// Candidates tried for one level before the request is called impossible.
    static constexpr int kMaxCandidates = 1500;

    /// The target score of level `index` (0-based) of `count` in a list numbered from `first`:
    /// a straight rise from `from` to `to`, with a breather after every tenth level (docs/levels.md).
    static double Target(int index, int count, int first, double from, double to);

    /// Runs the command over the shipped tuning record and templates; progress goes to `err` when
    /// it is a terminal (`progress`). Returns the exit code: 0 written, 1 impossible request or
    /// interrupted, 2 an asset or file fault.
    static int RunCommand(const Request& request, std::ostream& out, std::ostream& err, bool progress);
};

}  // namespace pw
