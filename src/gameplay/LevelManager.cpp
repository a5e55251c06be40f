/*
 * Builds a level from its record, tears down the one before it, and turns placed and erased goods
 * into progress, HUD updates and the win. LoadLevel clears first, then creates the level piece,
 * the boxes and the baskets; the boxes must precede the baskets because waiting goods are turned
 * to suit the first box's grid. TotalCount is summed while the baskets are built, and
 * CompletedCount is measured against it after each placement or erasure.
 */
#include "gameplay/LevelManager.h"

#include <algorithm>

#include "framework/SceneSingleton.h"
#include "gameplay/BaseBoxGrid.h"
#include "gameplay/BasketController.h"
#include "gameplay/BasketManager.h"
#include "gameplay/BoxConroller.h"
#include "gameplay/EraseHint.h"
#include "gameplay/FridgeConroller.h"
#include "gameplay/GamePlay.h"
#include "gameplay/HudAccess.h"
#include "gameplay/Level.h"
#include "gameplay/ObjectGridDataContainer.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/motion/Tween.h"
#include "platform/render/ParticleSystem.h"

namespace pw {

namespace {

// Walks forward by index, so it relies on destroyed children keeping their place in the list while
// the loop runs.
void DestroyChildren(Transform& t) {
    for (int i = 0; i < t.childCount(); ++i) Destroy(&t.GetChild(i)->gameObject());
}

// Copy of a template's root in the scene, named as the template (not "(Clone)").
GameObject* Create(const GameObject& proto, Transform* parent) {
    GameObject* go = Instantiate(proto, parent);
    go->SetName(proto.name());
    return go;
}

}  // namespace

void LevelManager::Awake() { ClaimInstance(Instance, this, InstancePolicy::LatestWins); }

void LevelManager::OnDestroy() { ReleaseInstance(Instance, this); }

void LevelManager::Start() {
    if (Camera* cam = MainCamera.get()) {
        // ClearLevel puts the camera back to this pose, so it must be recorded before Restart
        // builds the first level.
        m_mainCamPos = cam->transform().position();
        m_mainCamRot = cam->transform().rotation();
    }
    if (GamePlay::Instance) GamePlay::Instance->Restart();
    if (ParticleSystem* fx = WinFx.get()) fx->Stop();
}

void LevelManager::RemapRefs(const CloneMap& m) {
    m.Remap(MainCamera);
    m.Remap(WinFx);
    m.Remap(Level);
    m.Remap(fridgeController);
    m.Remap(ActiveBox);
    for (auto& g : baseboxGrids) m.Remap(g);
    for (auto& b : BasketControllers) m.Remap(b);
}

bool LevelManager::LoadLevel(int levelNum) {
    ClearLevel();

    // A missing list gives -1 and so takes the same exit as an empty one.
    const int index = rewardedAllLeves ? rewardedAllLeves->IndexFor(levelNum) : -1;
    if (index < 0) {
        Log().error("level manager: the level list is empty; level {} cannot be built", levelNum);
        return false;
    }
    // The cast gives null for an entry that is not a LevelData, so such an entry is refused
    // together with one lacking a level piece.
    auto data = std::dynamic_pointer_cast<const ::pw::LevelData>(rewardedAllLeves->Levels[index]);
    if (!data || !data->LevelPrefab) {
        Log().error("level manager: level list entry {} (level {}) is not a complete level record", index,
                    levelNum);
        return false;
    }
    LevelData = data;

    GameObject* piece = Create(*data->LevelPrefab.get(), nullptr);
    Level = piece->GetComponent<::pw::Level>();
    BuildBoxes(*data);
    fridgeController = piece->GetComponentInChildren<FridgeConroller>();
    BuildBaskets(*data);

    ActiveBox.reset();
    IsEraseMode = false;
    CompletedCount = 0;
    return true;
}

void LevelManager::ClearLevel() {
    if (ParticleSystem* fx = WinFx.get()) fx->Stop();
    // The win sequence may be moving the camera.
    if (Camera* cam = MainCamera.get()) {
        // Killed before the pose is written, since a tween still running would move the camera off
        // it again.
        Tween::Kill(&cam->transform());
        cam->transform().SetPosition(m_mainCamPos);
        cam->transform().SetRotation(m_mainCamRot);
    }

    DestroyChildren(transform());
    if (BasketManager* row = BasketManager::Instance) {
        Tween::Kill(&row->transform());
        DestroyChildren(row->transform());
    }
    BasketControllers.clear();
    baseboxGrids.clear();
    if (::pw::Level* old = Level.get()) Destroy(&old->gameObject());
    Level.reset();
    fridgeController.reset();
    ActiveBox.reset();
}

void LevelManager::BuildBoxes(const ::pw::LevelData& data) {
    for (const BoxData& box : data.BoxDatas) {
        if (!box.Prefab) continue;  // the loader refuses such records; stay safe anyway
        GameObject* go = Create(*box.Prefab.get(), &transform());
        go->transform().SetPosition(box.TransformData.position);
        go->transform().SetRotation(box.TransformData.rotation);
        go->transform().SetLocalScale(box.TransformData.scale);
        // A box without a grid component still adds an entry, an empty one, so code using this
        // list checks each ref.
        baseboxGrids.push_back(go->GetComponent<BaseBoxGrid>());
    }
}

void LevelManager::BuildBaskets(const ::pw::LevelData& data) {
    BasketManager* row = BasketManager::Instance;
    const GameConfig& cfg = GamePlay::Config();
    const int n = static_cast<int>(data.BasketObjects.size());
    TotalCount = 0;
    // Goods wait turned as they will lie in the level's first box.
    const BaseBoxGrid* landsIn = baseboxGrids.empty() ? nullptr : baseboxGrids.front().get();
    for (int i = 0; i < n; ++i) {
        const BasketData& entry = data.BasketObjects[i];
        TotalCount += entry.CorrespondingObjectLevelCount;
        if (!row || !entry.BasketPrefab) continue;
        GameObject* go = Create(*entry.BasketPrefab.get(), &row->transform());
        auto* basket = go->GetComponent<BasketController>();
        BasketControllers.push_back(basket);
        Transform& t = go->transform();
        t.SetLocalEulerAngles({0, 0, 0});
        t.SetLocalPosition({0, cfg.BasketLocalDist, 0});
        // The spacing is added in world space, on top of the local offset, so basket i stands i
        // margins along world z from basket 0 however the row is turned.
        t.SetPosition(t.position() + Vector3(0, 0, cfg.BasketMargin * i));
        if (!basket) continue;
        basket->BasketObject = entry.BasketObject;
        basket->InLevelCount = entry.CorrespondingObjectLevelCount;
        basket->SpawnOn(entry, landsIn);
    }
    // Moving the row carries its baskets along, so this comes after they are placed. With four
    // baskets the offsets are 0 to 3 margins and the row goes to z = -1.5 margins, which puts the
    // baskets at -1.5, -0.5, 0.5 and 1.5 margins.
    if (row) {
        // Centres the row on world z = 0 (for an unrotated row).
        row->transform().SetPosition({row->InitPos.x, row->InitPos.y, cfg.BasketMargin * (1 - n) / 2.0f});
        row->Load(data);
    }
}

float LevelManager::GetProgress() const {
    if (TotalCount <= 0) return 0;
    // With 9 of 12 goods placed this gives 0.75; without the casts the integer division would give
    // 0.
    return std::clamp(static_cast<float>(CompletedCount) / static_cast<float>(TotalCount), 0.0f, 1.0f);
}

void LevelManager::ReportProgress() {
    const float p = GetProgress();
    GameScreen* hud = CurrentHud();
    if (hud) hud->SetProgresss(p, true);
    const std::vector<float>& stars = GamePlay::Config().StarsProgress;
    if (stars.empty()) Log().error("level manager: GameConfig.StarsProgress is empty; no early finish");
    // Sent on every report, not only when the threshold is reached, so that an erasure dropping
    // progress below stars[0] withdraws the offer.
    if (hud) hud->CanNextLevel(!stars.empty() && p >= stars[0]);
}

void LevelManager::OnPlaceObject() {
    if (GameScreen* hud = CurrentHud()) hud->OnPlaceObject();
    // Raised first because both the report and the win check read it: the last of 12 goods reports
    // 1.0 and then starts the win.
    ++CompletedCount;
    ReportProgress();
    if (CompletedCount >= TotalCount && GamePlay::Instance) GamePlay::Instance->GameSuccess();
}

void LevelManager::OnEraseObject() {
    --CompletedCount;
    ReportProgress();
}

void LevelManager::ShowEraseMode(bool erasing) {
    // Both the grids and their goods are held by refs that may read as none, so each is tested
    // before use.
    for (const auto& ref : baseboxGrids)
        if (BaseBoxGrid* g = ref.get())
            for (const auto& good : g->PlacedBasketObjects)
                if (ObjectGridDataContainer* ogc = good.get()) EraseHint::Set(ogc->gameObject(), erasing);
    if (BasketManager* row = BasketManager::Instance) row->ShowEraseMode(erasing);
}

void LevelManager::InActiveBox() {
    if (BoxConroller* box = ActiveBox.get()) box->InActive();
    ActiveBox.reset();
}

}  // namespace pw
