/*
 * Hands out references to modules created on demand, one instance per engine. The start-up flags
 * live in the same engine, so no state here is static.
 */
#include "profile/Game.h"

#include "platform/core/Engine.h"
#include "profile/Singleton.h"

namespace pw {

namespace {

// The start-up flags, one set per engine.
struct InitFlags {
    bool analysis = false;
    bool ads = false;
};

InitFlags& Flags() { return Engine::Get().Own<InitFlags>(); }

template <typename T>
T& Module() {
    // The check matters because Create replaces an existing instance, which would invalidate
    // references handed out earlier.
    if (!Singleton<T>::Instance()) Singleton<T>::Create();
    return *Singleton<T>::Instance();
}

}  // namespace

bool Game::IsAnalysisInited() { return Flags().analysis; }
void Game::SetIsAnalysisInited(bool value) { Flags().analysis = value; }
bool Game::IsAdsInited() { return Flags().ads; }
void Game::SetIsAdsInited(bool value) { Flags().ads = value; }

LevelManager1& Game::LevelManager() { return Module<LevelManager1>(); }
// Inside Game the bare name means the member function, so the type needs its pw:: qualifier.
SkinManager& Game::SkinManager() { return Module<pw::SkinManager>(); }
User& Game::User() { return Module<pw::User>(); }
EventManager& Game::EventManager() { return Module<pw::EventManager>(); }

}  // namespace pw
