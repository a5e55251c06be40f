#pragma once
// The toolbox's shared random source and the picks made from it. The generator is its own, apart
// from the engine's sequence (Random), and kept by the engine: it is created on its first use in an
// engine, seeded with the run's seed or else the millisecond part (0..999) of the local time, so
// picks differ between runs while the engine's sequence stays repeatable.
#include <algorithm>
#include <array>
#include <span>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/math/RandomGenerator.h"

namespace pw {

class RandomTools {
public:
    /// The current engine's generator, created on the first call there. Tests may reseed it
    /// (Rand().InitState(s)).
    static RandomGenerator& Rand();

    /// The element at a uniform random index in [0, count). An empty list is a caller's bug: logged,
    /// and a default value returned.
    template <class T>
    static T PickRandomOne(std::span<const T> list) {
        RandomGenerator& rand = Rand();
        if (list.empty()) return Empty<T>();
        return list[static_cast<size_t>(rand.Range(0, static_cast<int>(list.size())))];
    }
    template <class T>
    static T PickRandomOne(const std::vector<T>& list) {
        return PickRandomOne(std::span<const T>(list));
    }
    template <class T, size_t N>
    static T PickRandomOne(const std::array<T, N>& array) {
        return PickRandomOne(std::span<const T>(array));
    }
    template <class T, size_t N>
    static T PickRandomOne(const T (&array)[N]) {
        return PickRandomOne(std::span<const T>(array));
    }

    /// Weighted pick: r uniform in 1..sum of the weights; the first index whose weight is at least
    /// what is left of r (each weight passed is taken off r); 0 when none is; capped at the list's last
    /// index.
    template <class T>
    static T PickRandomOne(const std::vector<T>& list, const std::vector<int>& weights) {
        if (list.empty()) {
            Rand();
            return Empty<T>();
        }
        return list[static_cast<size_t>(std::min(WeightedIndex(weights), static_cast<int>(list.size()) - 1))];
    }

    /// A uniform index in [0, count) (0 when count <= 0).
    static int PickRandomIndex(int count) { return Rand().Range(0, count); }

    /// Up to `num_values` distinct elements of `values` in random order, by a partial shuffle of a copy:
    /// for k from 0, element k swaps with a uniform one in [k, count) and is taken. Asking for as many
    /// as there are elements (or more) gives count - 1 of them.
    template <class T>
    static std::vector<T> PickRandom(std::vector<T> values, int num_values) {
        RandomGenerator& rand = Rand();
        const int count = static_cast<int>(values.size());
        const int limit = num_values < count ? num_values : count - 1;
        std::vector<T> picked;
        for (int k = 0; k < limit; ++k) {
            std::swap(values[static_cast<size_t>(k)], values[static_cast<size_t>(rand.Range(k, count))]);
            picked.push_back(values[static_cast<size_t>(k)]);
        }
        return picked;
    }

    /// Fisher-Yates shuffle in place, from the last position down.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        RandomGenerator& rand = Rand();
        for (int i = static_cast<int>(list.size()) - 1; i > 0; --i)
            std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(rand.Range(0, i + 1))]);
    }

private:
    static int WeightedIndex(const std::vector<int>& weights);
    template <class T>
    static T Empty() {
        Log().error("RandomTools: pick from an empty list");
        return T{};
    }
};

}  // namespace pw
