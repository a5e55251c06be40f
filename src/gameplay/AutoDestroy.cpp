/*
 * Start launches a coroutine that waits, then destroys the whole object, not just this component.
 */
#include "gameplay/AutoDestroy.h"

#include "platform/core/GameObject.h"

namespace pw {

void AutoDestroy::Start() { StartCoroutine(DestroyLater()); }

Routine AutoDestroy::DestroyLater() {
    co_await Wait::Seconds(delay);
    Destroy(&gameObject());
}

}  // namespace pw
