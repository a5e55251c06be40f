/*
 * Searches depth first for a sequence of taps that wins. Solve runs Dfs twice on one attempt
 * counter: first taking baskets strictly in m_order, then trying every basket that still has
 * goods. Each level taps, recurses and takes back on the same PackState, while moves keeps the
 * path of a win. States in m_dead are skipped by both passes, those in m_deadInOrder only by the
 * first, because another order might still win from them.
 */
#include "gameplay/PackSearch.h"

#include <algorithm>
#include <numeric>

namespace pw {

PackSearch::PackSearch(const PackModel& model, Limits limits) : m_limits(limits) {
    m_order.resize(model.goods.size());
    std::iota(m_order.begin(), m_order.end(), 0);
    // Tall goods first (they need whole free columns), then the biggest footprint.
    std::stable_sort(m_order.begin(), m_order.end(), [&model](int a, int b) {
        const ObjectData &p = model.goods[size_t(a)].block, &q = model.goods[size_t(b)].block;
        if (p.ZSize != q.ZSize) return p.ZSize > q.ZSize;
        return p.XSize * p.YSize > q.XSize * q.YSize;
    });
}

bool PackSearch::Solve(PackState& state, std::vector<PackMove>& moves) {
    moves.clear();
    if (state.Won()) return true;
    m_aborted = false;
    // Sized before the search because each Dfs level holds a reference into m_options while deeper
    // levels run.
    m_options.resize(size_t(state.Total() - state.Placed()) + 1);
    const long start = m_attempts;
    m_inOrder = true;
    // The counter runs on across calls, so budgets start from its present value. With the default
    // limit this pass may use 750,000 attempts.
    m_budget = start + m_limits.attempts / 4;
    m_depth = 0;
    if (Dfs(state, moves)) return true;
    m_aborted = false;
    m_inOrder = false;
    m_budget = start + m_limits.attempts;
    m_depth = 0;
    return Dfs(state, moves);
}

bool PackSearch::Dfs(PackState& s, std::vector<PackMove>& moves) {
    if (m_attempts >= m_budget) m_aborted = true;
    if (m_aborted) return false;
    const uint64_t h = s.Hash();
    std::unordered_set<uint64_t>& dead = m_inOrder ? m_deadInOrder : m_dead;
    if (m_dead.count(h) || dead.count(h)) return false;
    if (s.Hopeless()) {
        // Hopelessness does not depend on the order of baskets, so even the first pass may record
        // it for both.
        m_dead.insert(h);
        return false;
    }
    std::vector<PackState::Option>& options = m_options[size_t(m_depth)];
    bool tried = false;
    for (int b : m_order) {
        if (s.Left(b) == 0) continue;
        if (m_inOrder && tried) break;
        tried = true;
        s.Options(b, options);
        // Listing counts too: 5 options cost 5 attempts, then 1 more for each one tried.
        m_attempts += long(options.size());
        // Lowest layer first (fill from the floor up), then box and row order.
        std::stable_sort(
            options.begin(), options.end(),
            [](const PackState::Option& a, const PackState::Option& c) { return a.at.z < c.at.z; });
        for (size_t i = 0; i < options.size(); ++i) {
            const PackState::Option o = options[i];
            ++m_attempts;
            if (m_attempts >= m_budget) m_aborted = true;
            if (m_aborted) return false;
            s.Tap(b, o.at.box, o.x, o.y);
            moves.push_back({b, o.at.box, o.x, o.y});
            ++m_depth;
            const bool won = s.Won() || Dfs(s, moves);
            --m_depth;
            s.TakeBack();  // every level undoes its own tap: the state is left as found
            if (won) return true;
            moves.pop_back();
            if (m_aborted) return false;
        }
    }
    // Reached only when the options ran out without an abort; a state left half searched must not
    // be marked dead.
    dead.insert(h);
    return false;
}

}  // namespace pw
