#include "app/GameApp.h"

#include "app/AssetLoader.h"
#include "app/GameScenes.h"
#include "platform/DataDir.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/SqlitePrefStore.h"

namespace pw {

namespace {
constexpr const char* kPrefsFile = "prefs.db";
}

GameApp::GameApp(Options options) : m_options(std::move(options)), m_engine(std::make_unique<Engine>()) {
    if (m_options.persistentPrefs)
        m_engine->SetPrefStore(SqlitePrefStore::Open(DataDir::Path() / kPrefsFile));
}

GameApp::~GameApp() = default;

bool GameApp::Start() {
    const AssetLoader loader(m_options.assetDir.empty() ? AssetLoader::DefaultDir() : m_options.assetDir);
    AssetResult<GameAssets> loaded = loader.LoadGame(m_options.levelsFile);
    if (!loaded) {
        m_error = loaded.error;
        Log().error("app: the game cannot start: {}", m_error);
        return false;
    }
    m_assets = std::make_shared<const GameAssets>(std::move(*loaded.value));
    GameScenes::Register(m_engine->scenes(), m_assets);
    m_engine->scenes().LoadSceneNow(GameScenes::kBoot);
    return true;
}

void GameApp::Frames(int n) { m_engine->Frames(n); }

}  // namespace pw
