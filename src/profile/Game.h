#pragma once
// The module registry through which every part reaches the profile (Game::User()), the skin list,
// the registry's level module and the event bus. Each module is made on first access and kept by the
// engine current on this thread, so it lives as long as that engine and a new engine starts afresh.
#include "framework/EventManager.h"
#include "profile/LevelManager1.h"
#include "profile/SkinManager.h"
#include "profile/User.h"

namespace pw {

class Game {
public:
    /// Set by the social SDK start-up once it has run.
    static bool IsAnalysisInited();
    static void SetIsAnalysisInited(bool value);
    /// Nothing sets it yet.
    static bool IsAdsInited();
    static void SetIsAdsInited(bool value);
    /// True when both flags are set.
    static bool IsAllModuleInited() { return IsAnalysisInited() && IsAdsInited(); }

    /// The modules, made on first access. The profile reads the store as it is made, so an engine
    /// (PlayerPrefs) must exist by then.
    static LevelManager1& LevelManager();
    static pw::SkinManager& SkinManager();
    static pw::User& User();
    static pw::EventManager& EventManager();
};

}  // namespace pw
