#include "framework/RandomTools.h"

#include <memory>
#include <numeric>

#include "platform/math/Random.h"

namespace pw {

RandomGenerator& RandomTools::Rand() {
    static const std::unique_ptr<RandomGenerator> rand =
        std::make_unique<RandomGenerator>(Random::ClockSeed());
    return *rand;
}

int RandomTools::WeightedIndex(const std::vector<int>& weights) {
    const int sum = std::accumulate(weights.begin(), weights.end(), 0);
    int r = Rand().Range(1, sum + 1);
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] >= r) return static_cast<int>(i);
        r -= weights[i];
    }
    return 0;
}

}  // namespace pw
