/*
 * Reads and writes the clock state held by the current engine; no time value is stored here.
 */
#include "platform/core/Time.h"

#include "platform/core/Engine.h"

namespace pw {

double Time::time() { return Engine::Get().time().time; }
float Time::deltaTime() { return Engine::Get().time().deltaTime; }
double Time::unscaledTime() { return Engine::Get().time().unscaledTime; }
float Time::unscaledDeltaTime() { return Engine::Get().time().unscaledDeltaTime; }
float Time::timeScale() { return Engine::Get().time().timeScale; }
// A negative scale becomes 0, so this setter can pause game time but not reverse it.
void Time::SetTimeScale(float s) { Engine::Get().time().timeScale = s < 0 ? 0 : s; }
long Time::frameCount() { return Engine::Get().time().frameCount; }

}  // namespace pw
