/*
 * Forwards each call to the current engine's generator, so callers share one sequence and a draw
 * in one place shifts later ones.
 */
#include "platform/Random.h"

#include "platform/Engine.h"
#include "platform/RandomGenerator.h"

namespace pw {

void Random::InitState(uint32_t seed) { Engine::Get().random().InitState(seed); }
float Random::Range(float min, float max) { return Engine::Get().random().Range(min, max); }
int Random::Range(int min, int max) { return Engine::Get().random().Range(min, max); }
float Random::value() { return Engine::Get().random().value(); }

}  // namespace pw
