#pragma once
// A simulated casual player on a level's cells (PackModel): it picks plausible moves with some
// noise, as a person does at a glance, notices a dead end only when a good fits nowhere, and then
// takes back a few goods and tries again, up to a few times before it gives up.
//
// One play, step by step:
// - it picks a basket, big and tall goods first (a packer's habit), with Gaussian noise;
// - now and then (kMissRate) it taps a column at random: a tap that places nothing is a no-fit,
//   one that places lands where the grid puts it;
// - otherwise it taps the landing spot it likes best: low layers first, snug spots (the grid's own
//   priority), with Gumbel noise;
// - when some good left fits nowhere it undoes 1-3 goods (one undo), at most kMaxUndos times.
//
// Plays are seeded: the same level and seed give the same figures on any machine.
#include <cstdint>

#include "gameplay/PackModel.h"

namespace pw {

struct SimFigures {
    int plays = 0;
    double winRate = 0;    ///< share of plays won
    double undos = 0;      ///< undos a play, on average
    double noFits = 0;     ///< taps that placed nothing, a play on average
    double starNoWin = 0;  ///< share of plays that reached the first star but not the win
    double Mistakes() const { return undos + noFits; }
    /// The figures of these plays and `more` plays together.
    SimFigures Merged(const SimFigures& more) const;
};

class SimPlayer {
public:
    static constexpr double kMissRate = 0.06;  ///< share of taps on a random column
    static constexpr int kMaxUndos = 4;        ///< undos before the player gives up

    /// `firstStar`: the progress of the first star (StarsProgress[0] of the tuning record).
    SimPlayer(const PackModel& model, double firstStar) : m_model(&model), m_firstStar(firstStar) {}

    /// `plays` seeded plays (seed, seed + 1, ...): Play(a, s) merged with Play(b, s + a) gives
    /// Play(a + b, s).
    SimFigures Play(int plays, uint32_t seed);

private:
    const PackModel* m_model;
    double m_firstStar;
};

}  // namespace pw
