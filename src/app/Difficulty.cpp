#include "app/Difficulty.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <spdlog/fmt/fmt.h>

#include "gameplay/AllLevels.h"
#include "gameplay/PackSearch.h"
#include "platform/math/RandomGenerator.h"
#include "platform/system/WorkerPool.h"

namespace pw {

namespace {

// Knuth's estimate of the winning tap sequences, from random walks that pick every next tap
// (basket and distinct landing spot) uniformly among those that do not leave the level plainly
// lost (PackState::Hopeless, a sound cut: no win lies beyond): a walk that wins stands for the
// product of the choices it met, one that sticks for none. The share of walks that win is the
// luck: how often a player who only sees that a good no longer fits wins by chance.
void EstimateOrders(const PackModel& model, const DifficultyOptions& o, DifficultyFigures& f) {
    PackState s(model);
    std::vector<PackState::Option> options;
    std::vector<PackMove> open;
    RandomGenerator rng(o.seed ^ 0x5bd1e995u);
    std::vector<double> logs;  // log10 of each winning walk's product
    for (int w = 0; w < o.walks; ++w) {
        while (s.Placed() > 0) s.TakeBack();
        double log10Product = 0;
        while (!s.Won()) {
            open.clear();
            for (int b = 0; b < int(model.goods.size()); ++b) {
                s.Options(b, options);
                for (const auto& op : options) {
                    s.Tap(b, op.at.box, op.x, op.y);
                    if (!s.Hopeless()) open.push_back({b, op.at.box, op.x, op.y});
                    s.TakeBack();
                }
            }
            if (open.empty()) break;
            log10Product += std::log10(double(open.size()));
            const PackMove& m = open[size_t(rng.Range(0, int(open.size())))];
            s.Tap(m.basket, m.box, m.x, m.y);
        }
        if (s.Won()) logs.push_back(log10Product);
    }
    f.luck = o.walks > 0 ? double(logs.size()) / o.walks : 0;
    if (logs.empty()) {
        f.orders = 0;
        return;
    }
    // The mean of the products over every walk, summed relative to the largest (no overflow).
    const double top = *std::max_element(logs.begin(), logs.end());
    double mean = 0;
    for (double l : logs) mean += std::pow(10.0, l - top);
    f.orders = top + std::log10(mean / o.walks);
}

}  // namespace

DifficultyFigures MeasureDifficulty(const PackModel& model, const DifficultyOptions& o) {
    DifficultyFigures f;
    const long cells = model.BoxCells();
    f.fill = cells > 0 ? double(model.GoodsCells()) / double(cells) : 0;
    if (model.boxes.empty() || model.goods.empty() || model.TotalGoods() <= 0) return f;

    PackState s(model);
    PackSearch search(model, PackSearch::Limits{o.search});
    std::vector<PackMove> moves;
    f.proven = search.Solve(s, moves);
    f.moves = int(moves.size());
    if (!f.proven) return f;

    // The simulated player first, then the walks, then the first taps: after each, the figures not
    // yet known are bounded by their extremes, and a score that cannot reach the window ends it.
    SimPlayer player(model, o.firstStar);
    bool luckKnown = false, deadKnown = false;
    const auto outside = [&](double margin) {
        const double luck = f.luck, dead = f.deadShare;
        if (!luckKnown) f.luck = 1;
        if (!deadKnown) f.deadShare = 0;
        const double least = DifficultyScore(f);
        if (!luckKnown) f.luck = 0;
        if (!deadKnown) f.deadShare = 1;
        const double most = DifficultyScore(f);
        f.luck = luck;
        f.deadShare = dead;
        f.score = least;
        return most + margin < o.wantLow || least - margin > o.wantHigh;
    };
    // A fifth of the plays tells a level far off the window (their figures are those of the first
    // plays of the full run, so a level kept measures exactly as one never cut).
    const int early = std::min(o.plays, 40);
    f.sim = player.Play(early, o.seed);
    if (outside(8)) {
        f.complete = false;
        return f;
    }
    f.sim = f.sim.Merged(player.Play(o.plays - early, o.seed + uint32_t(early)));
    if (outside(0)) {
        f.complete = false;
        return f;
    }
    EstimateOrders(model, o, f);
    luckKnown = true;
    if (outside(0)) {
        f.complete = false;
        return f;
    }

    // The distinct first taps, an even sample of them searched on from there (dead states are
    // shared: a state that leads nowhere does so whichever tap reached it). A search that runs out
    // of budget counts as dead: a person would not find that win either.
    PackSearch sub(model, PackSearch::Limits{o.subSearch});
    std::vector<PackState::Option> options;
    std::vector<PackMove> first;
    for (int b = 0; b < int(model.goods.size()); ++b) {
        s.Options(b, options);
        for (const auto& op : options) first.push_back({b, op.at.box, op.x, op.y});
    }
    f.firstPlacements = int(first.size());
    const size_t sample = std::min(first.size(), size_t(std::max(o.firstTaps, 1)));
    int dead = 0;
    for (size_t i = 0; i < sample; ++i) {
        const PackMove& m = first[i * first.size() / sample];
        s.Tap(m.basket, m.box, m.x, m.y);
        if (!sub.Solve(s, moves)) ++dead;
        s.TakeBack();
    }
    f.deadShare = sample > 0 ? double(dead) / double(sample) : 0;
    f.score = DifficultyScore(f);
    return f;
}

std::vector<DifficultyFigures> MeasureLevels(const AllLevels& levels, const DifficultyOptions& options) {
    // The models are read from the templates here, on the calling thread; only the measuring runs
    // on the workers.
    std::vector<PackModel> models;
    for (const auto& entry : levels.Levels) {
        const auto* level = dynamic_cast<const LevelData*>(entry.get());
        models.push_back(level ? PackModel::Of(*level) : PackModel{});
    }
    std::vector<DifficultyFigures> out(models.size());
    RunWorkers(long(models.size()), 0, [&](long i) {
        out[size_t(i)] = MeasureDifficulty(models[size_t(i)], options);
        return true;
    });
    return out;
}

double DifficultyScore(const DifficultyFigures& f) {
    if (!f.proven) return 0;
    const auto clamp01 = [](double v) { return std::clamp(v, 0.0, 1.0); };
    // Effort: taps to make, 4 (nothing to do) to 60 (a long level), on a log scale.
    const double effort = clamp01(std::log(std::max(f.moves, 1) / 4.0) / std::log(60.0 / 4.0));
    // Tightness: how full the boxes end up; loose levels forgive every slip.
    const double tight = clamp01((f.fill - 0.5) / 0.5);
    // The simulated player's trouble: losses, mistakes a good, stalls after the first star.
    const double loss = 1 - f.sim.winRate;
    const double slips = clamp01(f.sim.Mistakes() / std::max(f.moves, 1) / 0.25);
    // Traps: first taps that lead nowhere; blindness: how rarely random taps win.
    const double traps = clamp01(f.deadShare);
    const double blind = 1 - f.luck;
    const double s = 0.30 * effort + 0.15 * tight + 0.20 * loss + 0.10 * slips + 0.10 * f.sim.starNoWin +
                     0.05 * traps + 0.10 * blind;
    return std::round(1000 * clamp01(s)) / 10;
}

std::string DifficultyFigures::Describe() const {
    if (!proven) return fmt::format("not proven (fill {:.2f})", fill);
    // No random walk won: too few to estimate the orders.
    const std::string o = luck > 0 ? fmt::format("1e{:.1f}", orders) : std::string("n/a");
    return fmt::format(
        "moves {}, fill {:.2f}, dead {:.2f} of {}, orders {}, luck {:.2f}, sim win {:.2f} undos {:.2f} "
        "no-fits {:.2f} star-not-win {:.2f}, score {:.1f}",
        moves, fill, deadShare, firstPlacements, o, luck, sim.winRate, sim.undos, sim.noFits, sim.starNoWin,
        score);
}

namespace {

std::vector<double> Ranks(const std::vector<double>& v) {
    std::vector<size_t> idx(v.size());
    std::iota(idx.begin(), idx.end(), 0);
    std::sort(idx.begin(), idx.end(), [&v](size_t a, size_t b) { return v[a] < v[b]; });
    std::vector<double> r(v.size());
    for (size_t i = 0; i < idx.size();) {
        size_t j = i;
        while (j + 1 < idx.size() && v[idx[j + 1]] == v[idx[i]]) ++j;
        const double mean = (double(i) + double(j)) / 2 + 1;
        for (size_t k = i; k <= j; ++k) r[idx[k]] = mean;
        i = j + 1;
    }
    return r;
}

}  // namespace

double Spearman(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size() || a.size() < 2) return 0;
    const std::vector<double> ra = Ranks(a), rb = Ranks(b);
    const double n = double(a.size());
    const double ma = std::accumulate(ra.begin(), ra.end(), 0.0) / n;
    const double mb = std::accumulate(rb.begin(), rb.end(), 0.0) / n;
    double sab = 0, saa = 0, sbb = 0;
    for (size_t i = 0; i < ra.size(); ++i) {
        sab += (ra[i] - ma) * (rb[i] - mb);
        saa += (ra[i] - ma) * (ra[i] - ma);
        sbb += (rb[i] - mb) * (rb[i] - mb);
    }
    if (saa == 0 || sbb == 0) return 0;
    return sab / std::sqrt(saa * sbb);
}

}  // namespace pw
