/*
 * Keeps one boot object alive across the scene change, so that its coroutine can load the game
 * scene and then close itself.
 */
#include "gameplay/Launch.h"

#include "framework/SceneSingleton.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

namespace pw {

void Launch::Awake() { ClaimInstance(Instance, this, InstancePolicy::FirstStaysAcrossScenes); }

void Launch::Start() {
    if (Instance != this) return;  // a second copy is on its way out
    StartCoroutine(Boot());
}

void Launch::OnDestroy() { ReleaseInstance(Instance, this); }

Routine Launch::Boot() {
    co_await Wait::Seconds(0.5f);
    co_await Wait::NextFrame();
    co_await Wait::NextFrame();
    Engine::Get().scenes().LoadScene("Game", LoadSceneMode::Single);
    co_await Wait::NextFrame();
    co_await Wait::NextFrame();
    co_await Wait::Seconds(0.5f);
    Close();
}

void Launch::Close() {
    // Released here as well as in OnDestroy, so Instance is already clear even if the destruction
    // happens later.
    ReleaseInstance(Instance, this);
    Destroy(&gameObject());
}

}  // namespace pw
