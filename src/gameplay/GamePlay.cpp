/*
 * Drives a level from its build to its result and hands pointer events to whatever the touch ray
 * meets. A reset clears the state, stops older sequences and starts a coroutine that builds the
 * level and later marks the stage ready; a win or failure enters Result and starts another that
 * plays the ending. A touch can begin only when the stage is ready and the state is Gaming, so a
 * rebuild is followed by EnterGameState. Reward and shop scenes are tracked by flags that their
 * unloading also clears, and the win sequence waits on one of them.
 */
#include "gameplay/GamePlay.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <string>

#include "analytics/GAWrapper.h"
#include "device/AudioManager.h"
#include "device/Handheld.h"
#include "device/Vibrator.h"
#include "framework/Env.h"
#include "framework/SceneSingleton.h"
#include "gameplay/BaseBoxGrid.h"
#include "gameplay/BasketController.h"
#include "gameplay/BasketManager.h"
#include "gameplay/BoxConroller.h"
#include "gameplay/FridgeConroller.h"
#include "gameplay/FridgeSkin.h"
#include "gameplay/HudAccess.h"
#include "gameplay/ITouchListener.h"
#include "gameplay/Launch.h"
#include "gameplay/LevelManager.h"
#include "gameplay/LevelTable_LevelDatas.h"
#include "gameplay/ObjectGridDataContainer.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/motion/ImpulseSource.h"
#include "platform/motion/Tween.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/ParticleSystem.h"
#include "profile/Game.h"

// Contents
//   1. creation and engine callbacks
//   2. level flow (reset, play, result)
//   3. win and failure sequences
//   4. reward and shop scenes, theme, camera impulse
//   5. touch routing

namespace pw {

namespace {

// Each use tests the result for null and carries on without analytics.
GAWrapper* GA() { return GAWrapper::Instance; }

// Scene names and resource paths of the game's assets.
constexpr const char* kSkinSceneName = "Skin";
constexpr const char* kCoinRewardScene = "CoinReward";
constexpr const char* kSkinRewardScene = "SkinReward";
constexpr int kShopSceneBuildIndex = 1;
constexpr const char* kLevelTablePath = "Table/LevelTable_LevelDatas_a";
constexpr const char* kThemePathFormat = "Theme/{}";
constexpr float kStageReadyDelay = 0.3f;
constexpr float kAfterBoxCloseWait = 0.2f;
constexpr float kFailScreenDelay = 1.2f;

}  // namespace

// ---- 1. creation and engine callbacks ------------------------------------------------------------

GamePlay::GamePlay() = default;
// Copies only what the scene builder sets; a clone begins with the default state, an empty
// listener list and no routine handles.
GamePlay::GamePlay(const GamePlay& o)
    : BehaviourOf<GamePlay>(o),
      GameConfig(o.GameConfig),
      ObjsDontDestroy(o.ObjsDontDestroy),
      CMImpulseSource(o.CMImpulseSource) {}
GamePlay::~GamePlay() = default;

const ::pw::GameConfig& GamePlay::Config() {
    assert(Instance && "GamePlay::Config: no game controller; create the GamePlay object first");
    // With asserts compiled out, a missing controller yields this record of plain defaults, in
    // which values that come from the asset, such as StarsProgress, are still empty.
    static const ::pw::GameConfig defaults;
    return Instance ? Instance->GameConfig : defaults;
}

// Only the two copied reference members need mapping, since Theme and the touch handles start
// empty in a clone.
void GamePlay::RemapRefs(const CloneMap& map) {
    for (auto& r : ObjsDontDestroy) map.Remap(r);
    map.Remap(CMImpulseSource);
}

void GamePlay::Awake() {
    // A controller that loses the claim stops here, so it does not reseed the generator,
    // initialise the profile again or mark its objects as kept.
    if (!ClaimInstance(Instance, this, InstancePolicy::FirstStaysAcrossScenes)) return;
    for (const Ref<GameObject>& o : ObjsDontDestroy)
        if (GameObject* go = o.get()) Engine::Get().scenes().DontDestroyOnLoad(go);
    GameState = ::pw::GameState::Hall;
    m_isStageReady = false;

    Random::InitState(Random::ClockSeed());

    // The user record is initialised before anything reads it; the sound setting a few lines down
    // comes from it.
    Game::User().Init();
    Game::LevelManager().Init();
    Game::SkinManager().Init();
    LevelDatasA = LevelTable_LevelDatas::Load(kLevelTablePath);
    AudioListener::SetVolume(Game::User().SoundEnable.Value() ? 1.0f : 0.0f);
    // RaycastNonAlloc writes straight into this storage and is told kMaxTouchHits as its capacity,
    // so the vector must have that size before the first cast.
    m_hits.assign(kMaxTouchHits, RaycastHit{});
}

void GamePlay::Start() {
    // The loser of the claim in Awake must not subscribe either, or a change of skin would be
    // handled twice.
    if (Instance != this) return;
    Game::User().CoinSkin.onChanged.Add(this, [this](const int& skin) { OnSkinChanged(skin); });
    m_currentLevel = Game::User().LevelNum();
    if (UIManager* ui = CurrentScreens()) {
        ui->ShowSettingScreen();
        // Created only for its enable step (it applies the stored sound setting); not kept open.
        if (Transform* top = ui->Top.get())
            for (int i = 0; i < top->childCount(); ++i) Destroy(&top->GetChild(i)->gameObject());
    }
    if (GAWrapper* ga = GA()) ga->DE_Enter();
}

void GamePlay::OnEnable() {
    m_sceneUnloadedListener =
        Engine::Get().scenes().AddSceneUnloaded([this](Scene& s) { OnSceneUnloaded(s); });
}

void GamePlay::OnDisable() {
    // At shutdown the engine may be gone before this object, and then there is no scene manager
    // left to unregister from.
    if (m_sceneUnloadedListener && Engine::Exists())
        Engine::Get().scenes().RemoveListener(m_sceneUnloadedListener);
    m_sceneUnloadedListener = 0;
}

void GamePlay::OnDestroy() {
    // The handler captures this object, so it must be removed before the object dies. Only the
    // claimed instance subscribed in Start, and the slot is released afterwards because this test
    // reads it.
    if (Instance == this) Game::User().CoinSkin.onChanged.Remove(this);
    ReleaseInstance(Instance, this);
}

void GamePlay::OnSceneUnloaded(Scene& s) {
    // A reward scene replaced by another load (not closed) is gone all the same.
    if (s.name() == kCoinRewardScene) m_ShowCoinReward = false;
    // WinSequence polls this flag every frame, so clearing it here also lets the sequence go on
    // when the scene was not closed through CloseSkinReward.
    if (s.name() == kSkinRewardScene) m_ShowSkinReward = false;
    if (s.name() != kSkinSceneName) return;
    // The screens come back after any unload of the shop's scene, but the level is rebuilt only
    // when CloseSkinShop asked for that unload.
    if (UIManager* ui = CurrentScreens()) ui->gameObject().SetActive(true);
    if (!m_closingSkinShop) return;
    // Cleared before the second call, which then takes the rebuild path because the shop's scene
    // is no longer found.
    m_closingSkinShop = false;
    CloseSkinShop();
}

void GamePlay::SetProgress(float value) {
    m_progress = value;
    if (GameScreen* hud = CurrentHud()) hud->SetProgresss(value, false);
}

void GamePlay::SetScore(int value) {
    m_score = value;
    if (UIManager* ui = CurrentScreens()) ui->SetScore(value);
}

// ---- 2. level flow -------------------------------------------------------------------------------

void GamePlay::ResetGame(bool) { BeginReset(Game::User().LevelNum()); }

// Clears the state at once and leaves the build to ResetRoutine. The stage stays not ready until
// that routine's last step, so callers can enter Gaming right after this returns without a touch
// reaching a half-built level.
void GamePlay::BeginReset(int level) {
    SetScore(0);
    m_isStageReady = false;
    m_isPressed = false;
    m_touchId = -1000;
    m_isHolding = false;
    Time::SetTimeScale(1);
    m_currentLevel = level;
    CoinCollected = 0;
    IsSkipping = false;
    m_startGame = false;
    m_touchListeners.clear();
    SetProgress(0);
    // A newer rebuild supersedes an older one still waiting: only the latest level may declare the
    // stage ready, 0.3 s after its own build.
    if (m_resetRoutine) StopCoroutine(m_resetRoutine);
    // A win or failure sequence still running would go on moving the new level's row and camera and
    // open its result screen over it.
    if (m_resultRoutine) StopCoroutine(m_resultRoutine);
    m_resetRoutine = StartCoroutine(ResetRoutine());
}

Routine GamePlay::LevelRoutine() {
    if (GAWrapper* ga = GA()) ga->IsRemoteABTest_A();  // the answer leaves the level unchanged
    LevelDatas = LevelDatasA;
    if (LevelManager* lm = LevelManager::Instance) lm->LoadLevel(m_currentLevel);
    // Cleared only after LoadLevel, so the mark left by GameFail can still be read while the level
    // is being built.
    isRestart = false;
    co_await Wait::NextFrame();
}

Routine GamePlay::ResetRoutine() {
    co_await LevelRoutine();
    co_await Wait::NextFrame();
    // The boot object and the loading cover go only after the build, so the cover hides the level
    // while it is put together.
    if (Launch* boot = Launch::Instance) Destroy(&boot->gameObject());
    if (GameScreen* hud = CurrentHud()) {
        hud->Show();
        hud->OnGameStart();
    }
    if (UIManager* ui = CurrentScreens()) {
        if (GuideScreen* guide = ui->GuideScreen.get()) guide->OnStartGame();
        if (GameObject* cover = ui->LoadingScreen.get()) cover->SetActive(false);
    }
    co_await Wait::Seconds(kStageReadyDelay);
    // Comes last because this flag is what lets OnPointerDown accept a touch.
    m_isStageReady = true;
}

// Revive comes through here as well, so the play count and the start events include revivals.
void GamePlay::EnterGameState() {
    GameState = ::pw::GameState::Gaming;
    if (UIManager* ui = CurrentScreens()) {
        ui->ShowGameUI();
        ui->ResetGameScreen(m_currentLevel, m_progress, m_score);
    }
    Time::SetTimeScale(1);
    User& user = Game::User();
    user.CurrentPlayCount += 1;
    if (GAWrapper* ga = GA()) {
        ga->OnProgressionStart(m_currentLevel);
        ga->PE_StartGameTimes(m_currentLevel);
    }
    // Reports the first start of a reached level once. With LevelNum 7 and LevelPlayNew 6, the
    // first start stores 7 and sends the event; a restart finds 7 and sends nothing, and a replay
    // of level 3 fails the first test.
    if (m_currentLevel == user.LevelNum() && user.LevelPlayNew.Value() != m_currentLevel) {
        user.LevelPlayNew.SetValue(m_currentLevel);
        if (GAWrapper* ga = GA()) ga->PE_StartGamePeople(m_currentLevel);
    }
}

void GamePlay::Restart() {
    // The reset has to come first: EnterGameState passes the level number, progress and score to
    // the HUD, and BeginReset is what sets them for the new level.
    ResetGame(false);
    EnterGameState();
}

void GamePlay::Play() { Restart(); }

void GamePlay::Play(int level) {
    BeginReset(level);
    EnterGameState();
}

void GamePlay::NextLevel() { Restart(); }

void GamePlay::Revive() { EnterGameState(); }

void GamePlay::EnterHallState() {
    if (UIManager* ui = CurrentScreens()) {
        ui->ShowHallUI();
        ui->ResetGameScreen(m_currentLevel, m_progress, m_score);
    }
    GameState = ::pw::GameState::Hall;
    Time::SetTimeScale(1);
}

void GamePlay::EnterResultState(bool) {
    // Stands before the guard, so a touch in progress is dropped even when the state is already
    // Result; its later drags and its release are then ignored.
    m_isPressed = false;
    if (GameState == ::pw::GameState::Result) return;
    GameState = ::pw::GameState::Result;
    IsNewRecord = false;
    User& user = Game::User();
    // Equalling the best score is no record: with a best of 120, a score of 120 changes nothing
    // and 121 is stored.
    if (user.BestScore.Value() < m_score) {
        user.BestScore.SetValue(m_score);
        IsNewRecord = true;
    }
    if (UIManager* ui = CurrentScreens()) {
        if (GuideScreen* guide = ui->GuideScreen.get()) guide->OnGameFinish();
        ui->ShowResultUI();
    }
}

// ---- 3. win and failure sequences ----------------------------------------------------------------

void GamePlay::GameSuccess() {
    // GameFail has the same guard, so whichever of the two comes first settles the level and the
    // other does nothing while the state stays Result.
    if (GameState == ::pw::GameState::Result) return;
    EnterResultState(false);
    GameState = ::pw::GameState::Result;
    Vibrator::VibratorMedium();
    if (GAWrapper* ga = GA()) ga->PE_CompleteGamePeople(m_currentLevel);
    m_resultRoutine = StartCoroutine(WinSequence());
}

// Plays the ending in a fixed order: the selected basket settles, the row and the box leave, the
// door closes while the camera moves, the particles play, a skin reward may interrupt, then the
// success screen opens. The level number rises only near the end, so a reset that stops the
// sequence earlier leaves the player on the same level.
Routine GamePlay::WinSequence() {
    // Objects may be destroyed while this waits: everything is looked up again after each wait.
    if (BasketManager* row = BasketManager::Instance)
        if (BasketController* selected = row->selectedBasket.get()) {
            row->BasketScaleDown(selected);
            co_await Wait::Seconds(GameConfig.BasketScaleUpDownDura);
        }
    // The row's path leaves the view early: it starts slowly (a small pull back first) and
    // speeds away, so the player sees it slide out within the same duration.
    if (BasketManager* row = BasketManager::Instance)
        Tween::Move(row->transform(), GameConfig.FinishBasketManagerPos, GameConfig.BasketMoveOutDura)
            .SetEase(Ease::InBack);
    if (LevelManager* lm = LevelManager::Instance)
        if (BoxConroller* box = lm->ActiveBox.get()) {
            // The duration is read before the wait begins, and `box` is not used after it, when it
            // may already be destroyed.
            box->InActive();
            co_await Wait::Seconds(box->travelDuration);
        }
    co_await Wait::Seconds(kAfterBoxCloseWait);
    if (LevelManager* lm = LevelManager::Instance) {
        // The door and camera tweens are started, not awaited, so they overlap with each other and
        // with the waits below.
        if (FridgeConroller* door = lm->fridgeController.get())
            door->CloseDoor().SetDelay(GameConfig.FinishCloseDoorDelay);
        if (Camera* cam = lm->MainCamera.get()) {
            Tween::Move(cam->transform(), GameConfig.FinishCamPos, GameConfig.FinishCamDura);
            const Quaternion& r = GameConfig.FinishCamRot;
            // A unit quaternion gives 1 here and the unset all-zero one gives 0, so a tiny limit
            // tells them apart. Turning the camera to an all-zero quaternion would have no meaning
            // as a rotation.
            if (glm::dot(r, r) > 1e-12f)
                Tween::Rotate(cam->transform(), r, GameConfig.FinishCamDura);
            else
                Log().warn(
                    "GamePlay: FinishCamRot is not set in the tuning record; the camera keeps its turn");
        }
    }
    // Time runs from the start of the camera's move. With the default record the particles play at
    // 0.3 s, the camera comes to rest at 2 s and the next wait ends at 2.8 s, so the screens
    // appear over a still view.
    co_await Wait::Seconds(GameConfig.FinishFxDelay);
    if (LevelManager* lm = LevelManager::Instance)
        if (ParticleSystem* fx = lm->WinFx.get()) fx->Play();
    co_await Wait::Seconds(GameConfig.FinishWait);
    // The skin reward comes first on the first win of a level of its cadence; the sequence waits.
    const auto& skinLevels = GameConfig.SkinRewardLevels;
    // LevelNum is not raised yet, so equality means that the reached level has just been won;
    // replaying a lower one through Play(level) shows no popup. With the default list, levels 2 to
    // 9 qualify. If ShowSkinReward is refused it leaves its flag as it was, so an open coin reward
    // scene does not hold up the loop below.
    if (m_currentLevel == Game::User().LevelNum() &&
        std::find(skinLevels.begin(), skinLevels.end(), m_currentLevel) != skinLevels.end())
        ShowSkinReward();
    while (m_ShowSkinReward) co_await Wait::NextFrame();

    if (AudioManager* audio = AudioManager::Instance) audio->PlaySound("victory_2", 1);
    if (UIManager* ui = CurrentScreens()) ui->ShowSuccScreen();
    User& user = Game::User();
    // Must follow the reward test above, which compares with the old number. m_currentLevel keeps
    // the level just won for the events below: winning reached level 7 stores 8 but reports 7, and
    // NextLevel then builds 8 from the stored number.
    user.SetLevelNum(user.LevelNum() + 1);
    if (GAWrapper* ga = GA()) {
        ga->OnProgressionComplete(m_currentLevel);
        ga->PE_ResetClickCount(m_currentLevel, ResetCount);
    }
    ResetCount = 0;
    Log().debug("Pass Level :{}", m_currentLevel);
}

void GamePlay::GameFail() {
    if (GameState == ::pw::GameState::Result) return;
    EnterResultState(false);
    GameState = ::pw::GameState::Result;
    Handheld::Vibrate();
    if (GAWrapper* ga = GA()) ga->PE_FailGameTimes(m_currentLevel);
    User& user = Game::User();
    // Works like the test in EnterGameState, with its own stored number: the first failure on the
    // reached level is recorded and reported, while a second failure there, or one on a replayed
    // lower level, takes the other branch.
    if (m_currentLevel == user.LevelNum() && user.LevelFailNew.Value() != m_currentLevel) {
        user.LevelFailNew.SetValue(m_currentLevel);
        IsLevelFirstFail = true;
        if (GAWrapper* ga = GA()) ga->PE_FailGamePeople(m_currentLevel);
    } else {
        IsLevelFirstFail = false;
    }
    m_resultRoutine = StartCoroutine(FailSequence());
    isRestart = true;
}

// The fail screen, the HUD's PlayResetNotify and the progression event all come after the waits,
// so a reset during that time also means that the event is not sent.
Routine GamePlay::FailSequence() {
    co_await Wait::NextFrame();
    co_await Wait::Seconds(kFailScreenDelay);
    if (UIManager* ui = CurrentScreens()) ui->ShowFailUI();
    if (GameScreen* hud = CurrentHud()) hud->PlayResetNotify();
    if (GAWrapper* ga = GA()) ga->OnProgressionFailScore(m_currentLevel);
}

// ---- 4. reward and shop scenes, theme, camera impulse --------------------------------------------

bool GamePlay::RewardSceneOpen() const {
    // A load is only requested here and happens later, so the flags cover the frames before it;
    // the scenes cover an unload still under way.
    SceneManager& scenes = Engine::Get().scenes();
    return m_ShowCoinReward || m_ShowSkinReward || scenes.GetSceneByName(kCoinRewardScene) ||
           scenes.GetSceneByName(kSkinRewardScene);
}

bool GamePlay::ShowCoinReward() {
    if (RewardSceneOpen()) return false;
    // Loaded additively, so the level stays in place beneath it; the screens are hidden meanwhile
    // and CloseCoinReward shows them again.
    Engine::Get().scenes().LoadScene(kCoinRewardScene, LoadSceneMode::Additive);
    if (UIManager* ui = CurrentScreens()) ui->gameObject().SetActive(false);
    m_ShowCoinReward = true;
    return true;
}

void GamePlay::CloseCoinReward() {
    m_ShowCoinReward = false;
    if (UIManager* ui = CurrentScreens()) ui->gameObject().SetActive(true);
    Engine::Get().scenes().UnloadSceneAsync(kCoinRewardScene);
    // This scene follows a finished win, so closing it leads straight into a rebuild at the stored
    // level number, unlike CloseSkinReward.
    ResetGame(false);
    EnterGameState();
}

bool GamePlay::ShowSkinReward() {
    if (RewardSceneOpen()) return false;
    Engine::Get().scenes().LoadScene(kSkinRewardScene, LoadSceneMode::Additive);
    if (UIManager* ui = CurrentScreens()) ui->gameObject().SetActive(false);
    m_ShowSkinReward = true;
    return true;
}

// Does no reset: WinSequence is still waiting, and a rebuild would stop it before it opens the
// success screen and raises the level number. Clearing the flag is enough to let it go on.
void GamePlay::CloseSkinReward() {
    if (UIManager* ui = CurrentScreens()) ui->gameObject().SetActive(true);
    Engine::Get().scenes().UnloadSceneAsync(kSkinRewardScene);
    m_ShowSkinReward = false;
}

void GamePlay::ShowSkinShop() {
    // The level piece goes with the replaced scene: no touch may reach the level until the rebuild.
    m_isStageReady = false;
    Engine::Get().scenes().LoadScene(kShopSceneBuildIndex, LoadSceneMode::Single);
}

void GamePlay::CloseSkinShop() {
    // The shop's scene goes first: a level built while it is still the active scene would land in
    // it and be unloaded with it. The rebuild follows its unload (OnSceneUnloaded).
    SceneManager& scenes = Engine::Get().scenes();
    if (scenes.GetSceneByName(kSkinSceneName)) {
        // The flag marks an unload already requested, so closing the shop again before the scene
        // is gone does not request a second one.
        if (!m_closingSkinShop) scenes.UnloadSceneAsync(kSkinSceneName);
        m_closingSkinShop = true;
        return;
    }
    // Reached directly when no shop scene is loaded, otherwise by the call from OnSceneUnloaded.
    ResetGame(false);
    EnterGameState();
}

// The skin component is looked for from the door up through its parents. With no level there is
// nothing to paint, and a fridge created later reads the stored skin in its own Start.
void GamePlay::OnSkinChanged(int skin) {
    LevelManager* lm = LevelManager::Instance;
    if (!lm) return;
    if (FridgeConroller* door = lm->fridgeController.get())
        if (FridgeSkin* dress = door->GetComponentInParent<FridgeSkin>(true)) dress->Wear(skin);
}

bool GamePlay::ResetTheme() {
    // Levels 1 and 2 have index 5, which no other level gets. The rest change every five levels
    // and repeat after 25: levels 3 to 5 give 0, 6 to 10 give 1, 21 to 25 give 4, and 26 gives (25
    // / 5) % 5 = 0 again. Template names count from 1, so index 5 loads "Theme/6".
    const int t = (m_currentLevel == 1 || m_currentLevel == 2) ? 5 : ((m_currentLevel - 1) / 5) % 5;
    // The stored index starts at 0, so index 0 counts as already applied on a new controller, and
    // Theme is left as it is.
    if (t == m_lastBgIndex) return false;
    // Stored before the template is looked up, so a missing one is logged once and not again until
    // the index changes.
    m_lastBgIndex = t;
    Transform* parent = nullptr;
    bool kept = false;
    if (GameObject* old = Theme.get()) {
        // Parent and scene must be read before the old scenery is destroyed, because its successor
        // takes over both.
        parent = old->transform().parent();
        kept = old->scene() == &Engine::Get().scenes().dontDestroyScene();
        Destroy(old);
    }
    const std::string path = fmt::format(kThemePathFormat, t + 1);
    const GameObject* prototype = Engine::Get().templates().Find(path);
    if (!prototype) {
        Log().error("GamePlay: theme template '{}' is missing; the level shows no theme", path);
        Theme.reset();
        return false;
    }
    // Under a parent the new scenery belongs to the parent's scene, so only one without a parent
    // has to be moved to the kept scene below.
    GameObject* theme = Instantiate(*prototype, parent);
    // A theme kept across scene changes hands that on to its successor.
    if (kept && !parent) Engine::Get().scenes().DontDestroyOnLoad(theme);
    Theme = theme;
    if (Env* env = theme->GetComponent<Env>()) env->Apply();
    return true;
}

void GamePlay::Shake(const Vector3& pos, const Vector3& dir) {
    ImpulseSource* source = CMImpulseSource.get();
    if (!source) return;
    const float len = glm::length(dir);
    // A zero direction gives a zero velocity instead of a division by zero. With a force of 3, (0,
    // 3, 4) has length 5 and becomes (0, 1.8, 2.4).
    const Vector3 velocity = len > 0 ? dir / len * GameConfig.ShakeForce : Vector3(0);
    source->GenerateImpulseAt(pos, velocity);
}

// ---- 5. touch routing ----------------------------------------------------------------------------

void GamePlay::OnPointerDown(const PointerEventData& eventData) {
    // One touch at a time: a second finger is ignored while the first is down.
    if (m_isPressed || !m_isStageReady || GameState != ::pw::GameState::Gaming) return;
    m_isPressed = true;
    // Remembered because only this pointer's release ends the touch.
    m_touchId = eventData.pointerId;
    if (GameScreen* hud = CurrentHud()) hud->OnGameRunning();
    m_startGame = true;

    bool isHitAny = false;
    // The cast must come first: the loop below, the erase branch and the isHitAny test all read
    // its results.
    RaycastTouch(isHitAny);
    bool swallow = false;
    // Index loop: a listener may reset the level, which empties the list.
    for (size_t i = 0; i < m_touchListeners.size() && !swallow; ++i)
        if (ITouchListener* l = m_touchListeners[i].get())
            if (const RaycastHit* hit = HitOf(l)) l->OnTouchDown(*hit, swallow);
    if (swallow) return;

    // Looked up only after the listeners have run, since one of them may have opened another box
    // or reset the level.
    LevelManager* lm = LevelManager::Instance;
    if (lm)
        if (BoxConroller* box = lm->ActiveBox.get())
            if (BaseBoxGrid* g = box->BoxGrid.get()) {
                g->OnTouchDown();
                if (lm->IsEraseMode) {
                    if (ObjectGridDataContainer* ogc = HitObjectGridDataContainer()) g->EraseObject(ogc);
                } else {
                    // True marks the first contact of a touch; OnDrag passes false for the
                    // movement that follows.
                    g->PlaceObject(true);
                }
            }
    // Any collider under the ray counts as a hit, even one without a listener, so the open box is
    // closed only by a touch on empty space.
    if (!isHitAny) {
        if (lm) lm->InActiveBox();
        if (GameScreen* hud = CurrentHud()) hud->CanceUndo();
    }
}

void GamePlay::OnDrag(const PointerEventData&) {
    // Any finger's movement continues the touch in progress; the pointer id is not compared.
    if (!m_isPressed) return;
    RaycastTouchCheck();
    const bool swallow = OfferToListeners([](ITouchListener& l, const RaycastHit& hit, bool isHit, bool& sw) {
        l.OnTouchDrag(hit, isHit, sw);
    });
    if (swallow) return;
    LevelManager* lm = LevelManager::Instance;
    if (!lm) return;
    BoxConroller* box = lm->ActiveBox.get();
    BaseBoxGrid* g = box ? box->BoxGrid.get() : nullptr;
    if (!g) return;
    if (lm->IsEraseMode) {
        // Uses the nearest good of this event's own cast; when the finger is over none, nothing is
        // erased.
        if (ObjectGridDataContainer* ogc = HitObjectGridDataContainer()) g->EraseObject(ogc);
    } else {
        g->PlaceObject(false);
    }
}

void GamePlay::OnPointerUp(const PointerEventData& eventData) {
    if (!m_isPressed || eventData.pointerId != m_touchId) return;
    // The touch ends before the listeners are told, so one that asks IsPressed or starts a level
    // from its release already finds it over.
    m_isPressed = false;
    m_isHolding = false;
    RaycastTouchCheck();
    // The result is not needed, as the open box takes no part in a release.
    OfferToListeners(
        [](ITouchListener& l, const RaycastHit& hit, bool isHit, bool& sw) { l.OnTouchUp(hit, isHit, sw); });
}

// OnPointerDown has its own loop because it passes over a listener without a hit, whereas here
// such a listener is still called. The size is read again on each turn, since a call may reset the
// level and empty the list, and entries whose owner is gone are skipped.
template <class Call>
bool GamePlay::OfferToListeners(Call call) {
    // Nearest first; a listener the ray no longer meets gets an empty hit.
    const RaycastHit empty{};
    bool swallow = false;
    for (size_t i = 0; i < m_touchListeners.size() && !swallow; ++i)
        if (ITouchListener* l = m_touchListeners[i].get()) {
            const RaycastHit* hit = HitOf(l);
            call(*l, hit ? *hit : empty, hit != nullptr, swallow);
        }
    return swallow;
}

void GamePlay::RaycastTouch(bool& isHitAny) {
    // The cast has to precede the sort, because Compare takes its distances from the hit map that
    // the cast fills.
    isHitAny = CastTouchRay(true);
    // Nearest first; listeners at equal distances keep their collection order.
    std::stable_sort(m_touchListeners.begin(), m_touchListeners.end(),
                     [this](const Listener& a, const Listener& b) { return Compare(a.get(), b.get()) < 0; });
}

void GamePlay::RaycastTouchCheck() { CastTouchRay(false); }

// Casts the ray and leaves its results in members for the other touch methods. The hit map and the
// nearest good are cleared before the camera is looked up, so without a camera nothing from an
// earlier event remains.
bool GamePlay::CastTouchRay(bool rebuildList) {
    if (rebuildList) m_touchListeners.clear();
    m_hitDict.clear();
    m_hitObjectGridDataContainer.reset();

    Camera* cam = Camera::main();
    if (!cam) return false;
    const Ray ray = cam->ScreenPointToRay(Engine::Get().input().mousePosition());
    const int n = Engine::Get().physics().RaycastNonAlloc(ray, m_hits.data(), kMaxTouchHits);
    float nearestGood = std::numeric_limits<float>::infinity();
    for (int i = 0; i < n; ++i) {
        const RaycastHit& hit = m_hits[i];
        GameObject* go = hit.gameObject();
        if (!go) continue;
        // One buffer serves every hit object, so it must be emptied before each use.
        m_listenerScratch.clear();
        go->GetComponents<ITouchListener>(m_listenerScratch);
        for (ITouchListener* l : m_listenerScratch) {
            // The interface pointer alone cannot tell whether its object still lives, so the cast
            // finds the Behaviour that a handle can follow; a listener that is not a Behaviour is
            // left out.
            auto* owner = dynamic_cast<Behaviour*>(l);
            if (!owner) continue;
            Listener entry{Ref<Behaviour>(owner), l};
            if (rebuildList) m_touchListeners.push_back(entry);
            // A listener has one map entry: when a further hit, for example on a second collider
            // of its object, finds it again, the later hit replaces the earlier.
            auto it = std::find_if(m_hitDict.begin(), m_hitDict.end(),
                                   [l](const auto& e) { return e.first.listener == l; });
            if (it != m_hitDict.end())
                it->second = hit;
            else
                m_hitDict.emplace_back(entry, hit);
        }
        // Searching the parents lets a collider on a child stand for the whole good. The hits need
        // not come sorted: distances 4, 2.5 and 2.5 leave the first good at 2.5, since an equal
        // one does not replace it.
        if (auto* ogc = go->GetComponentInParent<ObjectGridDataContainer>())
            if (hit.distance < nearestGood) {
                nearestGood = hit.distance;
                m_hitObjectGridDataContainer = ogc;
            }
    }
    return n > 0;
}

// The result points into m_hitDict, so it must not be kept beyond the next cast, which clears that
// vector. A listener whose owner has been destroyed has no hit.
const RaycastHit* GamePlay::HitOf(const ITouchListener* l) const {
    for (const auto& [entry, hit] : m_hitDict)
        if (entry.listener == l && entry.owner) return &hit;
    return nullptr;
}

int GamePlay::Compare(const ITouchListener* a, const ITouchListener* b) const {
    const RaycastHit* ha = HitOf(a);
    const RaycastHit* hb = HitOf(b);
    // A missing hit counts as infinitely far, which sorts it last: distances 2 and 5 give -1, 5
    // and none give -1, none and none give 0.
    const float da = ha ? ha->distance : std::numeric_limits<float>::infinity();
    const float db = hb ? hb->distance : std::numeric_limits<float>::infinity();
    return da < db ? -1 : (da > db ? 1 : 0);
}

ObjectGridDataContainer* GamePlay::HitObjectGridDataContainer() const {
    return m_hitObjectGridDataContainer.get();
}

}  // namespace pw
