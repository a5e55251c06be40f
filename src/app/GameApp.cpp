#include "app/GameApp.h"

#include "app/AdAssets.h"
#include "app/AssetLoader.h"
#include "app/GameScenes.h"
#include "app/ServiceSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/sdk/AnalyticsSdkStandIn.h"
#include "platform/sdk/AttributionSdkStandIn.h"
#include "platform/sdk/RemoteConfigStandIn.h"
#include "platform/store/SqlitePrefStore.h"
#include "platform/system/DataDir.h"
#include "platform/system/DeviceServices.h"
#include "platform/system/Locale.h"

namespace pw {

namespace {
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
    if (m_options.persistentPrefs) {
        m_engine->SetPrefStore(SqlitePrefStore::Open(DataDir::Path() / kPrefsFile));
        m_engine->device().KeepNotificationsIn(DataDir::Path() / kRemindersFile);
        m_engine->SetAnalytics(
            std::make_unique<AnalyticsSdkStandIn>(AnalyticsQueue::Open(DataDir::Path() / kAnalyticsFile)));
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

    // Flags first, then the data folder's settings (only a real data folder has them).
    const ServiceSettings settings = m_options.persistentPrefs
                                         ? ServiceSettings::Load(DataDir::Path() / ServiceSettings::kFileName)
                                         : ServiceSettings{};
    RemoteConfigStandIn::Options rc;
    rc.source = m_options.remoteConfig.empty() ? settings.remoteConfig : m_options.remoteConfig;
    if (rc.source == "shipped") rc.source.clear();
    if (m_options.persistentPrefs) rc.storeFile = DataDir::Path() / kRemoteConfigFile;
    rc.fixedStep = m_options.fixedStep;
    m_engine->SetRemoteConfig(std::make_unique<RemoteConfigStandIn>(std::move(rc)));
    Locale::SetRegionOverride(m_options.country.empty() ? settings.country : m_options.country);
    m_phases.setupMs = StartPhases::Since(m_phases.begun);
}

GameApp::~GameApp() = default;

bool GameApp::Start() {
    const Engine::Scope current(*m_engine);  // the boot scene loads into this game, whichever is current
    auto t0 = StartPhases::Clock::now();
    const AssetLoader loader(m_options.assetDir.empty() ? AssetLoader::DefaultDir() : m_options.assetDir);
    Result<GameAssets> loaded = loader.LoadGame(m_options.levelsFile);
    if (!loaded) {
        m_error = loaded.error;
        Log().error("app: the game cannot start: {}", m_error);
        return false;
    }
    // The ad files never stop the game: a broken one is named in the log and the game runs without ads.
    loaded.value->ads = AdAssets::Load(loader.dir(), m_options.adSimFile);
    m_assets = std::make_shared<const GameAssets>(std::move(*loaded.value));
    m_phases.assetsMs = StartPhases::Since(t0);
    t0 = StartPhases::Clock::now();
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
