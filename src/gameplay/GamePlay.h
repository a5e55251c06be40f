#pragma once
// The game controller: one per process, kept across scene changes. It holds the game's state, the
// number of the level being played and the tuning record; rebuilds and starts levels for the
// screens; runs the win and failure sequences; opens and closes the reward and shop scenes; and
// routes every touch to the scene's touch listeners and the open box.
//
// Touch routing: each pointer event casts one ray from the main camera through the current pointer
// position. At touch down the listeners hit are collected nearest first and kept for the whole
// touch; drags and the release go to that same list, whether or not the finger is still over them.
#include <memory>
#include <utility>
#include <vector>

#include "gameplay/GameConfig.h"
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "platform/physics/RaycastHit.h"
#include "platform/ui/PointerEventData.h"

namespace pw {

class ITouchListener;
class ObjectGridDataContainer;
class ImpulseSource;
class Scene;
struct LevelTable_LevelDatas;

enum class GameState { Hall = 0, Gaming = 1, Result = 2 };

class GamePlay : public BehaviourOf<GamePlay> {
public:
    GamePlay();
    GamePlay(const GamePlay& o);
    ~GamePlay() override;

    /// The one controller; none before the game scene wakes it.
    static constexpr InstanceSlot<GamePlay> Instance{};

    // ---- scene references (set by the scene builder before the object is activated) ----
    /// The tuning record.
    ::pw::GameConfig GameConfig;
    /// The live controller's tuning record. Asserts when there is no controller (the game scene
    /// makes one; tests that build parts of a level must make one too).
    static const ::pw::GameConfig& Config();
    /// Root objects kept alive across scene changes together with the controller.
    std::vector<Ref<GameObject>> ObjsDontDestroy;
    /// Source of the camera impulse of Shake(pos, dir); may be none.
    Ref<ImpulseSource> CMImpulseSource;

    // ---- state ----
    ::pw::GameState GameState = ::pw::GameState::Hall;
    bool IsNewRecord = false;        ///< the last result beat User.BestScore
    int ResetCount = 0;              ///< HUD resets during the current level
    int CoinCollected = 0;           ///< cleared at every level reset
    bool IsSkipping = false;         ///< the level is being skipped through a video (set by the HUD)
    bool IsLevelFirstFail = false;   ///< the last failure was the first one on the reached level
    bool isRestart = false;          ///< set by a failure, cleared when a level is built
    bool m_ShowSkinReward = false;   ///< the skin reward scene is open; the win sequence waits on it
    bool m_ShowCoinReward = false;   ///< the coin reward scene is open
    bool m_closingSkinShop = false;  ///< the shop was closed; the level is rebuilt once its scene is gone
    /// Level tables; A is loaded at creation, the current one set at every build. Not read.
    std::shared_ptr<const LevelTable_LevelDatas> LevelDatasA, LevelDatasB, LevelDatas;
    Ref<GameObject> Theme;     ///< the theme scenery shown, or none
    int m_lastBgIndex = 0;     ///< theme index last applied
    bool m_startGame = false;  ///< the level has been touched; not read

    bool IsStageReady() const { return m_isStageReady; }
    int CurrentLevel() const { return m_currentLevel; }
    float Progress() const { return m_progress; }
    /// Stores the progress and moves the HUD bar to it without animation.
    void SetProgress(float value);
    int Score() const { return m_score; }
    /// Stores the score and shows it on the HUD.
    void SetScore(int value);
    bool IsHolding() const { return m_isHolding; }
    /// The state is Gaming.
    bool IsGameState() const { return GameState == ::pw::GameState::Gaming; }
    /// The state is Hall or Gaming.
    bool IsPlaying() const { return GameState != ::pw::GameState::Result; }
    /// A touch is in progress.
    bool IsPressed() const { return m_isPressed; }

    // ---- engine callbacks ----
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void RemapRefs(const CloneMap& map) override;

    // ---- level flow ----
    /// Clears the level state and rebuilds the level at User.LevelNum; the stage is ready one frame
    /// and 0.3 s after the build. `isHall` has no effect.
    void ResetGame(bool isHall);
    /// Enters Gaming and starts the level on the HUD.
    void EnterGameState();
    /// ResetGame, then EnterGameState.
    void Restart();
    void Play();
    /// Builds and starts level `level` instead of the reached one.
    void Play(int level);
    /// Same as Restart (the reached level was already raised).
    void NextLevel();
    /// Back to Gaming on the same, unchanged level.
    void Revive();
    void EnterHallState();
    /// Enters Result (once); `isSucc` has no effect.
    void EnterResultState(bool isSucc);
    /// Wins the level and runs the win sequence; ignored in Result.
    void GameSuccess();
    /// Fails the level and runs the failure sequence; ignored in Result.
    void GameFail();

    // ---- reward and shop scenes ----
    /// Opens the coin reward scene over the game; false (and nothing happens) while a reward scene
    /// is open or still unloading: two popups at once would leave the player two of every button.
    bool ShowCoinReward();
    void CloseCoinReward();
    /// Opens the skin reward scene; false while a reward scene is open, as ShowCoinReward.
    bool ShowSkinReward();
    void CloseSkinReward();
    /// A reward scene is open, being loaded or still unloading.
    bool RewardSceneOpen() const;
    /// Loads the shop's scene (build position 1) in place of the loaded ones; the kept objects stay.
    void ShowSkinShop();
    /// Rebuilds the level at User.LevelNum and plays on; while the shop's scene is loaded, it is
    /// unloaded first and the rebuild follows in the next frame.
    void CloseSkinShop();

    /// Shows the theme scenery of CurrentLevel; false when that theme is already shown.
    bool ResetTheme();
    /// Camera impulse at `pos` with velocity `dir` normalised times GameConfig.ShakeForce.
    void Shake(const Vector3& pos, const Vector3& dir);
    void Shake() {}
    void ResetShake() {}
    void SetIdleCamera() {}
    void OnOpenSettingScreen() {}
    void OnCloseSettingScreen() {}
    /// Dresses the current level's fridge in skin `skin` at once.
    void OnSkinChanged(int skin);
    /// Clears m_startGame.
    void OnResetGame() { m_startGame = false; }

    // ---- touch routing (from the full-screen touch surface) ----
    void OnPointerDown(const PointerEventData& eventData);
    void OnDrag(const PointerEventData& eventData);
    void OnPointerUp(const PointerEventData& eventData);
    /// Fresh ray cast that rebuilds the listener list (sorted nearest first), the hit map and the
    /// nearest placed good; `isHitAny` tells whether anything was hit.
    void RaycastTouch(bool& isHitAny);
    /// Fresh ray cast that refreshes the hit map and the nearest placed good, keeping the list.
    void RaycastTouchCheck();
    /// Orders two listeners by the distance of their latest hits, nearer first (<0, 0, >0).
    int Compare(const ITouchListener* a, const ITouchListener* b) const;
    /// The nearest placed good under the pointer at the latest ray cast, or none.
    ObjectGridDataContainer* HitObjectGridDataContainer() const;

    /// Size of the touch ray's hit buffer; hits beyond it are not considered.
    static constexpr int kMaxTouchHits = 64;

private:
    // A listener is a behaviour implementing ITouchListener; the handle tells whether it still lives.
    struct Listener {
        Ref<Behaviour> owner;
        ITouchListener* listener = nullptr;
        ITouchListener* get() const { return owner ? listener : nullptr; }
    };
    void BeginReset(int level);
    Routine ResetRoutine();
    Routine LevelRoutine();
    Routine WinSequence();
    Routine FailSequence();
    bool CastTouchRay(bool rebuildList);  // true when anything was hit
    const RaycastHit* HitOf(const ITouchListener* l) const;
    // Offers the current touch to the listeners until one swallows it; true when one did.
    template <class Call>
    bool OfferToListeners(Call call);
    void OnSceneUnloaded(Scene& s);

    bool m_isStageReady = false;
    int m_currentLevel = 1;
    float m_progress = 0;
    int m_score = 0;
    bool m_isHolding = false;

    bool m_isPressed = false;
    int m_touchId = -1000;
    std::vector<RaycastHit> m_hits;  // kMaxTouchHits entries, made once at creation
    std::vector<Listener> m_touchListeners;
    std::vector<std::pair<Listener, RaycastHit>> m_hitDict;  // latest hit per listener
    Ref<ObjectGridDataContainer> m_hitObjectGridDataContainer;
    std::vector<ITouchListener*> m_listenerScratch;  // listeners of one hit object
    RoutineHandle m_resetRoutine;
    RoutineHandle m_resultRoutine;  // the win or failure sequence under way, which a rebuild ends
    int m_sceneUnloadedListener = 0;
};

}  // namespace pw
