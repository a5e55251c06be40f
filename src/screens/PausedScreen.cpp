/*
 * Ties the global time scale to this object's lifetime, so destroying it by whatever route resumes
 * the game.
 */
#include "screens/PausedScreen.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace pw {

void PausedScreen::Start() { Time::SetTimeScale(0); }

void PausedScreen::OnDestroy() {
    UISingletonScreen<PausedScreen>::OnDestroy();
    if (Engine::Exists()) Time::SetTimeScale(1);
}

void PausedScreen::OnPointerClick(const PointerEventData&) { Destroy(&gameObject()); }

}  // namespace pw
