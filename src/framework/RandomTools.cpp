#include "framework/RandomTools.h"

#include <chrono>
#include <memory>
#include <numeric>

namespace pw {

RandomGenerator& RandomTools::Rand() {
    // The millisecond part is the same in every time zone (offsets are whole minutes).
    static const std::unique_ptr<RandomGenerator> rand = [] {
        const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000;
        return std::make_unique<RandomGenerator>(static_cast<uint32_t>(ms));
    }();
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
