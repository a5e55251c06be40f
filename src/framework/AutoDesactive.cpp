/*
 * Removes its object by separate routes. The countdown runs only once Init is called and then
 * destroys it whatever the dismiss flags say; the animation-end handlers and OnDisable destroy it
 * only when their flag is set.
 */
#include "framework/AutoDesactive.h"

#include "platform/core/GameObject.h"

namespace pw {

void AutoDesactive::Init() { StartCoroutine(DestroyAfterDelay()); }

Routine AutoDesactive::DestroyAfterDelay() {
    if (IgnoreTimeScale)
        co_await Wait::RealSeconds(Delay);
    else
        co_await Wait::Seconds(Delay);
    Destroy(&gameObject());
}

void AutoDesactive::Desactive() { gameObject().SetActive(false); }

void AutoDesactive::OnAnimationPlayFinished(int) { DismissByEvent(); }

void AutoDesactive::OnAnimationPlayFinished2(const std::string&) { DismissByEvent(); }

void AutoDesactive::DismissByEvent() {
    if (DismissByAnimEvent) Destroy(&gameObject());
}

void AutoDesactive::OnDisable() {
    if (DismissWhenInvisible) Destroy(&gameObject());
}

}  // namespace pw
