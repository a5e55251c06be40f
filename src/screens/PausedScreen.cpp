/*
 * Freezes game time while the overlay exists: a click only destroys the object, and OnDestroy sets
 * the scale back to 1.
 */
#include "screens/PausedScreen.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace pw {

void PausedScreen::Start() { Time::SetTimeScale(0); }

void PausedScreen::OnDestroy() {
    UISingletonScreen<PausedScreen>::OnDestroy();
    if (Engine::Exists()) Time::SetTimeScale(1);
}

void PausedScreen::OnPointerClick(const PointerEventData&) { Destroy(&gameObject()); }

}  // namespace pw
