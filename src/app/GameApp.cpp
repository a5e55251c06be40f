#include "app/GameApp.h"

#include <future>

#include "app/AdAssets.h"
#include "app/AssetLoader.h"
#include "app/GameScenes.h"
#include "app/ServiceSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/sdk/AnalyticsQueue.h"
#include "platform/sdk/AnalyticsSdkStandIn.h"
#include "platform/sdk/AttributionSdkStandIn.h"
#include "platform/sdk/RemoteConfigStandIn.h"
#include "platform/store/SqlitePrefStore.h"
#include "platform/system/DataDir.h"
#include "platform/system/DeviceServices.h"
#include "platform/system/Locale.h"
#include "platform/system/Threads.h"

namespace pw {

namespace {
// Used by the constructor and by SavedProfile, which must open the same file.
constexpr const char* kPrefsFile = "prefs.db";
constexpr const char* kRemoteConfigFile = "remote_config.db";
constexpr const char* kRemindersFile = "reminders.json";  // the desktop's local reminder schedule
}  // namespace

GameApp::GameApp(Options options) : m_options(std::move(options)), m_engine(std::make_unique<Engine>()) {
    // The new engine is current here: what is chosen now is this game's alone.
    DataDir::SetOverride(m_options.dataDir);
    DeviceInfo::SetSafeInsets(m_options.safeArea);
    Resources::SetRoot(
        (m_options.assetDir.empty() ? AssetLoader::DefaultDir() : m_options.assetDir).string());
    // Flags first, then the data folder's settings (only a real data folder has them).
    const ServiceSettings settings = m_options.persistentPrefs
                                         ? ServiceSettings::Load(DataDir::Path() / ServiceSettings::kFileName)
                                         : ServiceSettings{};
    RemoteConfigStandIn::Options rc;
    rc.source = m_options.remoteConfig.empty() ? settings.remoteConfig : m_options.remoteConfig;
    if (rc.source == "shipped") rc.source.clear();
    if (m_options.persistentPrefs) rc.storeFile = DataDir::Path() / kRemoteConfigFile;
    rc.fixedStep = m_options.fixedStep;

    // Each store waits for the disk as it opens (its first write syncs the log's header and the
    // folder, some milliseconds each on a busy disk): the three open on workers while this thread
    // reads the assets, so a start waits for the slowest of them, not for all in turn. They touch
    // no engine; they are handed to it once all are read.
    std::future<std::unique_ptr<SqlitePrefStore>> prefs;
    std::future<std::unique_ptr<AnalyticsQueue>> analytics;
    auto remote = std::async(AsyncLaunch(), [rc = std::move(rc)]() mutable {
        return std::make_unique<RemoteConfigStandIn>(std::move(rc));
    });
    if (m_options.persistentPrefs) {
        const std::filesystem::path dir = DataDir::Path();
        prefs = std::async(AsyncLaunch(), [dir] { return SqlitePrefStore::Open(dir / kPrefsFile); });
        analytics = std::async(AsyncLaunch(), [dir] { return AnalyticsQueue::Open(dir / kAnalyticsFile); });
        m_engine->device().KeepNotificationsIn(dir / kRemindersFile);
    } else {
        for (const auto& [key, value] : m_options.initialPrefs) {
            if (const int* i = std::get_if<int>(&value))
                m_engine->prefs().SetInt(key, *i);
            else
                m_engine->prefs().SetString(key, std::get<std::string>(value));
        }
    }
    m_engine->SetRunSeed(m_options.seed);
    if (m_options.deepLink)
        m_engine->SetAttribution(std::make_unique<AttributionSdkStandIn>(*m_options.deepLink));
    else if (m_options.persistentPrefs)
        m_engine->SetAttribution(std::make_unique<AttributionSdkStandIn>(
            AttributionSdkStandIn::LoadDeepLinkFile(DataDir::Path() / AttributionSdkStandIn::kDeepLinkFile)));
    Locale::SetRegionOverride(m_options.country.empty() ? settings.country : m_options.country);
    LoadAssets();
    if (prefs.valid()) m_engine->SetPrefStore(prefs.get());
    if (analytics.valid()) m_engine->SetAnalytics(std::make_unique<AnalyticsSdkStandIn>(analytics.get()));
    m_engine->SetRemoteConfig(remote.get());
    m_phases.setupMs = StartPhases::Since(m_phases.begun) - m_phases.assetsMs;
}

void GameApp::LoadAssets() {
    const auto t0 = StartPhases::Clock::now();
    const AssetLoader loader(m_options.assetDir.empty() ? AssetLoader::DefaultDir() : m_options.assetDir);
    Result<GameAssets> loaded = loader.LoadGame(m_options.levelsFile);
    if (!loaded) {
        m_error = loaded.error;
        Log().error("app: the game cannot start: {}", m_error);
        return;
    }
    // The ad files never stop the game: a broken one is named in the log and the game runs without ads.
    loaded.value->ads = AdAssets::Load(loader.dir(), m_options.adSimFile);
    m_assets = std::make_shared<const GameAssets>(std::move(*loaded.value));
    m_phases.assetsMs = StartPhases::Since(t0);
}

// Defined here because unique_ptr needs the complete Engine to delete it, and the header only
// declares that class.
GameApp::~GameApp() = default;

bool GameApp::Start() {
    const Engine::Scope current(*m_engine);  // the boot scene loads into this game, whichever is current
    if (!m_assets) return false;             // logged as it was read
    const auto t0 = StartPhases::Clock::now();
    GameScenes::Register(m_engine->scenes(), m_assets);
    m_engine->scenes().LoadSceneNow(GameScenes::kBoot);
    m_phases.scenesMs = StartPhases::Since(t0);
    return true;
}

void GameApp::Frames(int n) { m_engine->Frames(n); }

std::vector<std::pair<std::string, PrefValue>> GameApp::SavedProfile(const std::filesystem::path& dataDir) {
    return SqlitePrefStore::Open(DataDir::Path(dataDir) / kPrefsFile)->Keys();
}

}  // namespace pw
