#pragma once
// How hard a level is for a person, from its cells alone (docs/levels.md, "Difficulty"): the
// search's figures (the winning sequence, the first placements that lead nowhere, an estimate of
// the winning orders, the share of random tap sequences that win) and a simulated player's
// (SimPlayer), combined into one score from 0 (trivial) to 100 (the hardest the limits allow).
// Pure computation on a PackModel: safe on any thread.
#include <cstdint>
#include <string>
#include <vector>

#include "app/SimPlayer.h"
#include "gameplay/PackModel.h"

namespace pw {

class AllLevels;

struct DifficultyFigures {
    bool proven = false;      ///< the search found a winning sequence
    int moves = 0;            ///< its length (one tap a good)
    double fill = 0;          ///< cells the goods fill / cells of the boxes
    int firstPlacements = 0;  ///< distinct first taps (basket and landing spot) from the start
    double deadShare = 0;     ///< share of them (of an even sample) from which no sequence wins
    double orders = 0;        ///< log10 of the estimated number of winning tap sequences
    double luck = 0;          ///< share of uniformly random tap sequences that win
    SimFigures sim;           ///< the simulated player's plays
    double score = 0;         ///< 0..100
    bool complete = true;     ///< false: measuring stopped once the score could not reach the window

    /// "moves 12, fill 0.83, dead 0.25 of 16, orders 1e7.2, luck 0.31, sim win 0.92 undos 0.4
    /// no-fits 0.6 star-not-win 0.03, score 41.5"
    std::string Describe() const;
};

struct DifficultyOptions {
    int plays = 200;          ///< simulated plays
    int walks = 32;           ///< random tap sequences for the order estimate and the luck
    uint32_t seed = 1;        ///< of the plays and the walks
    double firstStar = 0.6;   ///< StarsProgress[0]
    long search = 3'000'000;  ///< taps the proof may try (the checker's bound)
    int firstTaps = 32;       ///< first placements searched on (evenly spread over all of them)
    /// Scores outside [wantLow, wantHigh] are not wanted: measuring stops as soon as the figures
    /// so far rule the window out (the generator's targets; the figures are then incomplete).
    double wantLow = 0, wantHigh = 100;
    long subSearch = 2'000;  ///< taps a search from one first placement may try; beyond, it counts as dead
};

/// Every figure of `model`, and the score.
DifficultyFigures MeasureDifficulty(const PackModel& model, const DifficultyOptions& options);

/// Every entry of `levels` in order, measured on every usable core (the figures do not depend on
/// how many). An entry that is no level gets empty figures.
std::vector<DifficultyFigures> MeasureLevels(const AllLevels& levels, const DifficultyOptions& options);

/// The score from the figures (docs/levels.md says how).
double DifficultyScore(const DifficultyFigures& f);

/// Spearman's rank correlation of two equally long series (ties get their mean rank); 0 for fewer
/// than two values or a constant series.
double Spearman(const std::vector<double>& a, const std::vector<double>& b);

}  // namespace pw
