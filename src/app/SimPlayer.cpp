/*
 * Estimates how hard a level is by playing it many times with noisy, seeded choices and averaging
 * the outcomes. Play runs its games on one PackState: each step checks for a win, then for a dead
 * end to undo, and otherwise picks a basket and taps a spot. Merged combines separate batches.
 */
#include "app/SimPlayer.h"

#include <cmath>
#include <vector>

#include "platform/math/RandomGenerator.h"

namespace pw {

namespace {

// A uniform draw in (0, 1), both ends excluded, for the logarithms of the noise.
double Open01(RandomGenerator& rng) { return (double(rng.NextUInt()) + 0.5) / 4294967296.0; }
double Gumbel(RandomGenerator& rng) { return -std::log(-std::log(Open01(rng))); }
// Box-Muller transform: two uniform draws give one standard normal value.
double Gauss(RandomGenerator& rng) {
    return std::sqrt(-2 * std::log(Open01(rng))) * std::cos(6.283185307179586 * Open01(rng));
}

constexpr double kBasketNoise = 1.5;  // spread of the basket choice, in the units of its appeal
constexpr double kSpotNoise = 1.2;    // Gumbel scale of the spot choice

}  // namespace

SimFigures SimFigures::Merged(const SimFigures& more) const {
    const int n = plays + more.plays;
    if (n == 0) return *this;
    // Averages weighted by plays: 10 plays at 0.5 with 30 at 0.9 give (5 + 27) / 40 = 0.8.
    const auto mix = [&](double a, double b) { return (a * plays + b * more.plays) / n; };
    return {n, mix(winRate, more.winRate), mix(undos, more.undos), mix(noFits, more.noFits),
            mix(starNoWin, more.starNoWin)};
}

SimFigures SimPlayer::Play(int plays, uint32_t seed) {
    SimFigures f;
    f.plays = plays;
    if (plays <= 0 || m_model->goods.empty() || m_model->boxes.empty()) return f;
    PackState s(*m_model);
    std::vector<PackState::Option> options;
    const int baskets = int(m_model->goods.size());
    long wins = 0, undos = 0, noFits = 0, starNoWin = 0;
    for (int p = 0; p < plays; ++p) {
        while (s.Placed() > 0) s.TakeBack();
        // A new generator for each play, on an emptied board, so a play depends only on its own
        // seed and not on those before it.
        RandomGenerator rng(seed + uint32_t(p));
        int playUndos = 0, best = 0;
        // A bound on the steps of one play: every good placed, taken back and missed a few times.
        int steps = 6 * s.Total() + 40;
        bool won = false;
        while (steps-- > 0) {
            if (s.Won()) {
                won = true;
                break;
            }
            // A good left that fits nowhere: the player sees the dead end.
            bool stuck = false;
            // One basket with a good that fits nowhere is enough, even if others still have room.
            // Past this test the basket chosen below has a spot, which options[pick] needs.
            for (int b = 0; b < baskets && !stuck; ++b) stuck = s.Left(b) > 0 && !s.CanPlace(b);
            if (stuck) {
                if (playUndos == kMaxUndos) break;
                ++playUndos;
                // Range excludes its upper end, so 1 to 3 goods go back, counted as a single undo.
                for (int n = 1 + rng.Range(0, 3); n > 0 && s.Placed() > 0; --n) s.TakeBack();
                continue;
            }
            int basket = -1;
            double appeal = -1e9;
            for (int b = 0; b < baskets; ++b) {
                if (s.Left(b) == 0) continue;
                const ObjectData& od = m_model->goods[size_t(b)].block;
                // Height weighs double: a 1x1x3 good scores 7 before noise, a flat 2x2x1 one 6.
                const double a = 2.0 * od.ZSize + od.XSize * od.YSize + kBasketNoise * Gauss(rng);
                if (a > appeal) appeal = a, basket = b;
            }
            if (rng.value() < kMissRate) {
                const int k = rng.Range(0, int(m_model->boxes.size()));
                const PackModel::Box& box = m_model->boxes[size_t(k)];
                if (!s.Tap(basket, k, rng.Range(0, box.sizeX), rng.Range(0, box.sizeY))) ++noFits;
            } else {
                s.Options(basket, options);
                size_t pick = 0;
                double score = -1e9;
                for (size_t i = 0; i < options.size(); ++i) {
                    // Taking the maximum under Gumbel noise gives softmax odds: at equal snugness,
                    // one layer lower wins about 28 to 1, e^(4 / 1.2).
                    const double v =
                        -4.0 * options[i].at.z + s.Snugness(basket, options[i].at) + kSpotNoise * Gumbel(rng);
                    if (v > score) score = v, pick = i;
                }
                s.Tap(basket, options[pick].at.box, options[pick].x, options[pick].y);
            }
            best = std::max(best, s.Placed());
        }
        if (won) ++wins;
        undos += playUndos;
        // best is the peak count, so goods later taken back still earn the star: with m_firstStar
        // 0.5 and 20 goods, 10 placed at once is enough.
        if (!won && double(best) >= m_firstStar * s.Total()) ++starNoWin;
    }
    f.winRate = double(wins) / plays;
    f.undos = double(undos) / plays;
    f.noFits = double(noFits) / plays;
    f.starNoWin = double(starNoWin) / plays;
    return f;
}

}  // namespace pw
