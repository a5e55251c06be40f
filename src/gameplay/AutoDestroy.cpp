/*
 * Starts a coroutine that waits out the delay, then destroys the object.
 */
#include "gameplay/AutoDestroy.h"

#include "platform/GameObject.h"

namespace pw {

void AutoDestroy::Start() { StartCoroutine(DestroyLater()); }

Routine AutoDestroy::DestroyLater() {
    co_await Wait::Seconds(delay);
    Destroy(&gameObject());
}

}  // namespace pw
