#include "app/GameScenes.h"

#include <cstdlib>
#include <functional>
#include <string>

#include "ads/Ads.h"
#include "analytics/Analysis.h"
#include "analytics/GAWrapper.h"
#include "analytics/TenjinScript.h"
#include "app/AdObjects.h"
#include "app/AssetLoader.h"
#include "device/AudioManager.h"
#include "device/MobileNotifications.h"
#include "device/VibratorAndroid.h"
#include "framework/Env.h"
#include "gameplay/BasketManager.h"
#include "gameplay/DeadEndWatch.h"
#include "gameplay/GamePlay.h"
#include "gameplay/Launch.h"
#include "gameplay/LevelManager.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Templates.h"
#include "platform/motion/ImpulseSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UIBuilder.h"
#include "screens/ScreenTemplates.h"
#include "screens/UIManager.h"

namespace pw {

namespace {

// Makes `name` inactive, lets `setup` add and fill its components, then activates it, so every
// component wakes with its fields set, as one loaded from a scene file would.
GameObject* Build(const std::string& name, const std::function<void(GameObject&)>& setup,
                  Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetActive(false);
    setup(*go);
    go->SetActive(true);
    return go;
}

// The attribution service's key is a setting of the build (PACKWISE_TENJIN_API_KEY at configure
// time); the environment variable of the same name replaces it for one run.
std::string AttributionApiKey() {
    if (const char* env = std::getenv("PACKWISE_TENJIN_API_KEY"); env && *env) return env;
    return PACKWISE_TENJIN_API_KEY;
}

void BuildBoot(Scene&) {
    Build("GAWrapper", [](GameObject& go) { go.AddComponent<GAWrapper>(); });
    Build("Analysis", [](GameObject& go) { go.AddComponent<Analysis>(); });
    Build("TenjinScript",
          [](GameObject& go) { go.AddComponent<TenjinScript>()->m_apiKey = AttributionApiKey(); });
    Build("Launch", [](GameObject& go) { go.AddComponent<Launch>(); });
}

void BuildGame(Scene&, const GameAssets& assets) {
    // Services that live for the whole run (a copy arriving with a reloaded scene removes itself).
    Build("GAWrapper", [](GameObject& go) { go.AddComponent<GAWrapper>(); });
    BuildAdObjects(assets.ads);
    GameObject* audio = Build("AudioManager", [](GameObject& go) {
        // The scene's clip list: every effect the game plays, read once as the scene is built.
        auto* manager = go.AddComponent<AudioManager>();
        for (const AudioManager::SoundEffect& effect : AudioManager::SoundTable())
            if (auto clip = Resources::LoadAudioClip(manager->clipResourcePath + "/" + effect.name))
                manager->audioClips.push_back(std::move(clip));
    });
    Build("VibratorAndroid", [](GameObject& go) { go.AddComponent<VibratorAndroid>(); });
    Build("MobileNotifications", [](GameObject& go) { go.AddComponent<MobileNotifications>(); });
    GameObject* pool = Build("ObjectPool", [](GameObject& go) { go.AddComponent<ObjectPool>(); });

    GameObject* camera = Build("Main Camera", [](GameObject& go) {
        go.SetTag("MainCamera");
        go.transform().SetPosition(GameScenes::kCameraPosition);
        go.transform().SetEulerAngles(GameScenes::kCameraEuler);
        auto* cam = go.AddComponent<Camera>();
        cam->SetFitAspect(GameScenes::kCameraFitAspect);
        cam->SetViewMargin(GameScenes::kCameraViewMargin);
        cam->SetLandscapeLift(GameScenes::kCameraLandscapeLift);
        go.AddComponent<ImpulseSource>();
    });
    GameObject* screens = &ScreenTemplates::BuildRegistry()->gameObject();
    GameObject* row = Build("BasketManager", [](GameObject& go) {
        go.transform().SetPosition(GameScenes::kBasketRowPosition);
        go.AddComponent<BoxCollider>(GameScenes::kBasketRowSlabCenter, GameScenes::kBasketRowSlabSize);
        go.AddComponent<BasketManager>();
    });
    // Not under the level manager: every build destroys the level manager's children.
    GameObject* fx = Build("WinFx", [](GameObject& go) {
        go.transform().SetPosition(GameScenes::kWinFxPosition);
        auto* ps = go.AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->loop = false;
        ps->duration = 2;
    });
    GameObject* levels = Build("LevelManager", [&](GameObject& go) {
        auto* lm = go.AddComponent<LevelManager>();
        go.AddComponent<DeadEndWatch>();
        lm->rewardedAllLeves = assets.levels;
        lm->MainCamera = camera->GetComponent<Camera>();
        lm->WinFx = fx->GetComponent<ParticleSystem>();
    });
    // The scene opens with the first theme's scenery (theme index 0, the controller's initial
    // m_lastBgIndex), so a later ResetTheme replaces it like any other theme.
    GameObject* theme = nullptr;
    if (const GameObject* t = Engine::Get().templates().Find("Theme/1")) {
        theme = Instantiate(*t);
        if (Env* env = theme->GetComponent<Env>()) env->Apply();
    }
    Build("GamePlay", [&](GameObject& go) {
        auto* gp = go.AddComponent<GamePlay>();
        gp->Theme = theme;
        gp->GameConfig = assets.config;
        gp->CMImpulseSource = camera->GetComponent<ImpulseSource>();
        // The theme too: the shop's scene replaces this one, and play resumes in the same scenery.
        gp->ObjsDontDestroy = {camera, screens, row, levels, fx, audio, pool, theme};
    });
}

// A reward scene: its own canvas above the game's (the registry is switched off meanwhile) with its
// own event system, holding one popup from the screen templates.
void BuildRewardScene(const char* popup) {
    ScreenTemplates::Register(Engine::Get().templates());
    UIBuilder canvas = UIBuilder::Canvas(std::string(popup) + " Canvas", 10);
    canvas.Add<EventSystem>();
    if (const GameObject* proto = Engine::Get().templates().Find(popup))
        Instantiate(*proto, &canvas.transform());
}

// The skin shop, over the game's kept objects: the registry's canvas sleeps (the game controller
// wakes it when this scene is unloaded) and the shop brings its own canvas and event system.
void BuildSkin(Scene&) {
    if (UIManager* ui = UIManager::Instance) ui->gameObject().SetActive(false);
    ScreenTemplates::BuildShopCanvas();
}

}  // namespace

void GameScenes::Register(SceneManager& scenes, const std::shared_ptr<const GameAssets>& assets) {
    scenes.Register(kBoot, BuildBoot);
    scenes.Register(kSkin, BuildSkin);
    scenes.Register(kGame, [assets](Scene& s) { BuildGame(s, *assets); });
    scenes.Register(kCoinReward, [](Scene&) { BuildRewardScene(ScreenTemplates::kCoinReward); });
    scenes.Register(kSkinReward, [](Scene&) { BuildRewardScene(ScreenTemplates::kSkinReward); });
}

}  // namespace pw
