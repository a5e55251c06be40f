#pragma once
// The running game: the engine with its preference store, the loaded assets and the registered
// scenes. Making it opens the stores and reads the assets; Start() loads the boot scene, which brings
// up "Game"; after that the caller steps frames.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/StartPhases.h"
#include "platform/store/PrefStore.h"

#include "platform/sdk/AttributionSdk.h"
#include "platform/system/DeviceInfo.h"

namespace pw {

class Engine;
struct GameAssets;

class GameApp {
public:
    /// The analytics queue's file in the data folder.
    static constexpr const char* kAnalyticsFile = "analytics.db";

    // Everything a game is set up with belongs to its engine, so two games in one process may differ
    // in any of it.
    struct Options {
        /// Folder of config.json, templates.json, levels.json, the level table and the sounds
        /// (Resources::Root); empty: the build's.
        std::filesystem::path assetDir;
        /// The data folder (`--data-dir`): the profile, the analytics queue, the kept remote values,
        /// the settings; empty: the user's default one (DataDir).
        std::filesystem::path dataDir;
        /// The screen's safe-area insets (`--safe-area`); none: a phone's guess from the screen's
        /// shape (DeviceInfo).
        std::optional<SafeInsets> safeArea;
        /// Keep preferences and the analytics queue in the data folder's SQLite files; false: in
        /// memory only (tests, tools).
        bool persistentPrefs = true;
        /// The install's deferred deep link for the attribution stand-in (`--deep-link`); none: the
        /// data folder's deeplink.json when persistent, else an empty one.
        std::optional<AttributionSdk::DeepLinkData> deepLink;
        /// Level list to play instead of the shipped one (levels.json format); empty: the shipped list.
        std::filesystem::path levelsFile;
        /// Where remote values come from (URL, file, "shipped"); empty: the data folder's setting,
        /// else the shipped document.
        std::string remoteConfig;
        /// Device country (two letters); empty: the data folder's setting, else the locale.
        std::string country;
        /// A repeatable run's seed (Engine::SetRunSeed); none: seeds from the clock.
        std::optional<uint32_t> seed;
        /// Without persistentPrefs: the in-memory profile to start from (a replay's recorded one).
        std::vector<std::pair<std::string, PrefValue>> initialPrefs;
        /// How the simulated ad networks serve (ad_sim.json format); empty: the shipped file.
        std::filesystem::path adSimFile;
        /// Frames are stepped 1/60 s apart (headless, tests), so nothing waits on the wall clock:
        /// the shipped remote configuration answers after a fixed number of frames. False for a
        /// window, whose frames follow real time.
        bool fixedStep = true;
    };

    explicit GameApp(Options options);
    GameApp() : GameApp(Options{}) {}
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    /// Registers the scenes and loads the boot scene now (the constructor read the assets). False,
    /// with error(), when an asset is broken: then no scene is loaded.
    bool Start();
    const std::string& error() const { return m_error; }
    /// How long the start took so far; the caller adds the phases it runs (window, first frame).
    StartPhases& startPhases() { return m_phases; }

    Engine& engine() { return *m_engine; }
    const GameAssets& assets() const { return *m_assets; }

    /// Every entry of the profile saved in the data folder `dataDir` (empty: the default one; no
    /// entries when there is no profile), read without keeping the store open.
    static std::vector<std::pair<std::string, PrefValue>> SavedProfile(const std::filesystem::path& dataDir);

    /// Runs `n` headless frames of 1/60 s.
    void Frames(int n);

private:
    void LoadAssets();  // sets m_assets, or m_error when one is broken

    Options m_options;
    StartPhases m_phases;  // before the engine, so that its creation counts
    std::unique_ptr<Engine> m_engine;
    std::shared_ptr<const GameAssets> m_assets;
    std::string m_error;
};

}  // namespace pw
