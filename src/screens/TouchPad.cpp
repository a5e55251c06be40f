/*
 * Hands each pointer event on unchanged, looking up the GamePlay instance every time instead of
 * keeping a pointer, so a replaced controller gets the next event.
 */
#include "screens/TouchPad.h"

#include "gameplay/GamePlay.h"

namespace pw {

void TouchPad::OnPointerDown(const PointerEventData& eventData) {
    if (GamePlay::Instance) GamePlay::Instance->OnPointerDown(eventData);
}

void TouchPad::OnPointerUp(const PointerEventData& eventData) {
    if (GamePlay::Instance) GamePlay::Instance->OnPointerUp(eventData);
}

void TouchPad::OnDrag(const PointerEventData& eventData) {
    if (GamePlay::Instance) GamePlay::Instance->OnDrag(eventData);
}

}  // namespace pw
