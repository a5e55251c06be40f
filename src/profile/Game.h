#pragma once
// The static module registry through which every part reaches the profile (Game::User()), the skin
// list, the registry's level module and the event bus. Each module is made on first access and
// kept for the life of the process.
#include "framework/EventManager.h"
#include "profile/LevelManager1.h"
#include "profile/SkinManager.h"
#include "profile/User.h"

namespace pw {

class Game {
public:
    /// Set by the social SDK start-up once it has run.
    static bool IsAnalysisInited() { return s_isAnalysisInited; }
    static void SetIsAnalysisInited(bool value) { s_isAnalysisInited = value; }
    /// Nothing sets it yet.
    static bool IsAdsInited() { return s_isAdsInited; }
    static void SetIsAdsInited(bool value) { s_isAdsInited = value; }
    /// True when both flags are set.
    static bool IsAllModuleInited() { return s_isAnalysisInited && s_isAdsInited; }

    /// The modules, made on first access. The profile reads the store as it is made, so an engine
    /// (PlayerPrefs) must exist by then.
    static LevelManager1& LevelManager();
    static pw::SkinManager& SkinManager();
    static pw::User& User();
    static pw::EventManager& EventManager();

    /// Forgets every module and clears both flags, so a test starts as a fresh process would. The
    /// game never calls it.
    static void ResetForTests();

private:
    static inline bool s_isAnalysisInited = false;
    static inline bool s_isAdsInited = false;
    static inline LevelManager1* levelManager = nullptr;
    static inline pw::SkinManager* skinManager = nullptr;
    static inline pw::User* user = nullptr;
    static inline pw::EventManager* eventManager = nullptr;
};

}  // namespace pw
