#include "analytics/ABTest.h"

#include "platform/math/Random.h"

namespace pw {

void ABTest::Init(const std::string& name) {
    // The millisecond part of the local time (the run's seed in a seeded or replayed run).
    Random::InitState(Random::ClockSeed());
    const int drawn = Random::value() >= 0.5f ? 1 : 0;
    // The draw is only the default: a stored group wins.
    m_value.emplace(name, drawn);
    m_value->Init();
}

}  // namespace pw
