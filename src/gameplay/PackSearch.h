#pragma once
// The level checker's search on a PackState (see app/LevelChecker.h for the method): goods with
// the fewest places first, first strictly in that order and then in every order, distinct landing
// spots lowest layer first, dead states remembered by their occupancy hash and cut as soon as the
// remaining goods cannot fit. It runs on any thread; one search object per thread.
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "gameplay/PackModel.h"

namespace pw {

class PackSearch {
public:
    struct Limits {
        long attempts = 3'000'000;  ///< taps tried, the in-order pass taking at most a quarter
    };

    PackSearch(const PackModel& model, Limits limits);
    explicit PackSearch(const PackModel& model) : PackSearch(model, Limits{}) {}

    /// Searches from `state` (left as it was found); on success `moves` holds the taps that win
    /// from there. Dead states found stay remembered for later calls on the same model.
    bool Solve(PackState& state, std::vector<PackMove>& moves);

    long attempts() const { return m_attempts; }
    long deadStates() const { return long(m_dead.size() + m_deadInOrder.size()); }
    /// The last Solve stopped at its budget: a failure proves nothing.
    bool aborted() const { return m_aborted; }

private:
    bool Dfs(PackState& s, std::vector<PackMove>& moves);

    Limits m_limits;
    std::vector<int> m_order;                               // baskets, fewest places first
    std::unordered_set<uint64_t> m_dead;                    // states from which no order of taps wins
    std::unordered_set<uint64_t> m_deadInOrder;             // states the in-order pass could not win from
    std::vector<std::vector<PackState::Option>> m_options;  // per depth, reused
    bool m_inOrder = false;
    bool m_aborted = false;
    long m_attempts = 0, m_budget = 0;
    int m_depth = 0;
};

}  // namespace pw
