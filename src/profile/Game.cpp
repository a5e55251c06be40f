/*
 * Builds a registry module the first time its accessor is called and hands out the same object
 * afterwards through a cached pointer. The cache and the Singleton must change together, because a
 * second Create would destroy the instance callers still refer to.
 */
#include "profile/Game.h"

#include "profile/Singleton.h"

namespace pw {

namespace {

template <typename T>
T& Module(T*& cache) {
    if (!cache) {
        Singleton<T>::Create();
        cache = Singleton<T>::Instance();
    }
    return *cache;
}

template <typename T>
void Forget(T*& cache) {
    // Clearing the cache too makes the next Module call build anew instead of following a dangling
    // pointer.
    Singleton<T>::Destroy();
    cache = nullptr;
}

}  // namespace

LevelManager1& Game::LevelManager() { return Module(levelManager); }
SkinManager& Game::SkinManager() { return Module(skinManager); }
User& Game::User() { return Module(user); }
EventManager& Game::EventManager() { return Module(eventManager); }

void Game::ResetForTests() {
    Forget(levelManager);
    Forget(skinManager);
    Forget(user);
    Forget(eventManager);
    s_isAnalysisInited = false;
    s_isAdsInited = false;
}

}  // namespace pw
