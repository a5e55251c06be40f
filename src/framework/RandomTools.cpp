#include "framework/RandomTools.h"

#include <memory>
#include <numeric>

#include "platform/core/Engine.h"
#include "platform/math/Random.h"

namespace pw {
namespace {
// The toolbox's generator, the engine's own: made on its first use in that engine.
struct ToolsRandom {
    RandomGenerator rand{Random::ClockSeed()};
};
}  // namespace

RandomGenerator& RandomTools::Rand() { return Engine::Get().Own<ToolsRandom>().rand; }

int RandomTools::WeightedIndex(const std::vector<int>& weights) {
    const int sum = std::accumulate(weights.begin(), weights.end(), 0);
    int r = Rand().Range(1, sum + 1);
    for (size_t i = 0; i < weights.size(); ++i) {
        // With weights 2, 3, 5 and r = 4, index 0 leaves r = 2, which index 1 covers.
        if (weights[i] >= r) return static_cast<int>(i);
        r -= weights[i];
    }
    return 0;
}

}  // namespace pw
