#include "platform/math/Random.h"

#include <chrono>

#include "platform/core/Engine.h"
#include "platform/math/RandomGenerator.h"

namespace pw {

void Random::InitState(uint32_t seed) { Engine::Get().random().InitState(seed); }

uint32_t Random::ClockSeed() {
    if (Engine::Exists())
        if (auto seed = Engine::Get().runSeed()) return *seed;
    // The millisecond part is the same in every time zone (offsets are whole minutes).
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000);
}
float Random::Range(float min, float max) { return Engine::Get().random().Range(min, max); }
int Random::Range(int min, int max) { return Engine::Get().random().Range(min, max); }
float Random::value() { return Engine::Get().random().value(); }

}  // namespace pw
