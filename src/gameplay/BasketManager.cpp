/*
 * Runs the row of baskets: it scrolls with the finger, turns a short touch into a selection and
 * keeps one hidden ghost for each kind of placed good. Load takes the basket list from the level
 * manager, so the baskets and their goods must be set up before it runs. A touch passes from
 * OnTouchDown through OnTouchDrag to OnTouchUp, sharing the flags, last point and travel kept in
 * the members. Selecting goes through BasketScaleUp, which makes room on the screen with FitRaised
 * before the basket rises.
 */
#include "gameplay/BasketManager.h"

#include <algorithm>
#include <cmath>

#include "framework/SceneSingleton.h"
#include "gameplay/BasketController.h"
#include "gameplay/BasketObject.h"
#include "gameplay/GamePlay.h"
#include "gameplay/HudAccess.h"
#include "gameplay/ItemController.h"
#include "gameplay/LevelData.h"
#include "gameplay/LevelManager.h"
#include "gameplay/WrongObject.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/math/Bounds.h"
#include "platform/motion/Tween.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"

namespace pw {

namespace {
bool IsPlaying() { return GamePlay::Instance && GamePlay::Instance->IsPlaying(); }

// Removes every component of type T on `go` and below it, inactive objects included.
template <class T>
void StripAll(GameObject& go) {
    // Components are collected before the first is destroyed, so the hierarchy does not change
    // while it is searched.
    std::vector<T*> found;
    go.GetComponentsInChildren<T>(found, true);
    for (T* c : found) DestroyImmediate(c);
}
}  // namespace

void BasketManager::Awake() {
    ClaimInstance(Instance, this, InstancePolicy::LatestWins);
    InitPos = transform().position();
}

void BasketManager::OnDestroy() { ReleaseInstance(Instance, this); }

void BasketManager::RemapRefs(const CloneMap& map) {
    for (auto& b : BasketControllers) map.Remap(b);
    map.Remap(selectedBasket);
}

void BasketManager::Load(const LevelData&) {
    // Both the drag and FitRaised limit the row's slide to a range around this point.
    basePosition = transform().position();
    BasketControllers.clear();
    if (LevelManager* lm = LevelManager::Instance) BasketControllers = lm->BasketControllers;
    // A touch in progress during a rebuild is dropped: drags and the release are ignored until the
    // next touch down.
    m_touch = false;
    m_lastHit = false;
    // The map is emptied first, so a ghost found in the loop below comes from an earlier basket of
    // this same load.
    DestroyGhosts();
    for (const auto& ref : BasketControllers) {
        BasketController* basket = ref.get();
        if (!basket) continue;
        const ::pw::BasketObject* good = basket->BasketObject.get();
        const GameObject* t = good ? good->correspondingObject.object() : nullptr;
        // A basket without a good, or a good with nothing to place, gets no ghost.
        if (!t) continue;
        // A later basket with the same placed good replaces the earlier ghost.
        if (auto old = m_wrongObjs.find(t); old != m_wrongObjs.end())
            if (WrongObject* w = old->second.get()) Destroy(&w->gameObject());
        m_wrongObjs[t] = MakeGhost(*t, *good)->GetComponent<WrongObject>();
    }
}

GameObject* BasketManager::MakeGhost(const GameObject& templateObj, const ::pw::BasketObject& good) {
    // Built under an inactive holder so that none of the copy's scripts ever runs.
    GameObject* holder = GameObject::Create("ghost workshop");
    holder->SetActive(false);
    GameObject* ghost = Instantiate(templateObj, &holder->transform());
    // The ghost takes the look a placed copy takes (the basket good's mesh), before its scripts go.
    if (auto* item = ghost->GetComponent<ItemController>()) {
        const auto* filter = good.gameObject().GetComponentInChildren<MeshFilter>();
        item->Init(filter ? &filter->sharedMesh() : nullptr);
    }
    // Stripping comes after Init because it removes the ItemController too.
    StripAll<Collider>(*ghost);
    StripAll<Rigidbody>(*ghost);
    StripAll<Behaviour>(*ghost);
    std::vector<MeshRenderer*> renderers;
    ghost->GetComponentsInChildren<MeshRenderer>(renderers, true);
    for (MeshRenderer* r : renderers) r->SetSharedMaterial(GamePlay::Config().WrongObjectMat);
    // Added after the strip, which would otherwise run over it as well.
    ghost->AddComponent<WrongObject>();
    // The ghost needs its own inactive flag before it leaves the holder, or it would become
    // visible once detached.
    ghost->SetActive(false);
    ghost->SetName("wrong obj - " + good.gameObject().name());
    ghost->transform().SetParent(nullptr, true);
    // The ghost has already been moved out; destroying the holder earlier would take the ghost
    // with it.
    DestroyImmediate(holder);
    return ghost;
}

void BasketManager::DestroyGhosts() {
    for (auto& [t, ghost] : m_wrongObjs)
        if (WrongObject* w = ghost.get()) Destroy(&w->gameObject());
    m_wrongObjs.clear();
}

GameObject* BasketManager::SpawnWrongObject(const GameObject* templateObj, Transform* parent) {
    auto it = m_wrongObjs.find(templateObj);
    if (it == m_wrongObjs.end()) return nullptr;
    WrongObject* ghost = it->second.get();
    if (!ghost || ghost->destroyPending()) return nullptr;
    // There is a single ghost per template, so a second call moves the same object to the new
    // parent instead of making another.
    ghost->transform().SetParent(parent, true);
    ghost->Show(GamePlay::Config().WrongObjectShowDura);
    return &ghost->gameObject();
}

BasketController* BasketManager::GetBasketByZ(float lz) const {
    const float m = GamePlay::Config().BasketMargin;
    const int n = static_cast<int>(BasketControllers.size());
    for (int i = 0; i < n; ++i)
        if (m * i - m / 2 <= lz && lz <= m * i + m / 2) return BasketControllers[i].get();
    // An empty row must leave here, since front() and back() need at least one element.
    if (n == 0) return nullptr;
    return lz < -m / 2 ? BasketControllers.front().get() : BasketControllers.back().get();
}

bool BasketManager::RowFitsScreen() const {
    const Camera* cam = Camera::main();
    if (!cam) return true;
    // A basket's band is BasketMargin wide along the row; its ends are measured on screen.
    const float half = std::abs(GamePlay::Config().BasketMargin) * 0.5f;
    const Vector3 along = transform().TransformDirection(Vector3(0, 0, 1));
    float minX = 1e9f, maxX = -1e9f;
    for (const Ref<BasketController>& b : BasketControllers) {
        if (!b) continue;
        for (const float dz : {-half, half}) {
            const Vector3 s = cam->WorldToScreenPoint(b->transform().position() + along * dz);
            if (s.z <= 0) return false;  // part of it behind the camera: not whole on screen
            minX = std::min(minX, s.x);
            maxX = std::max(maxX, s.x);
        }
    }
    // Width is compared, not position: a row from -100 to 600 fits a screen of 800 pixels even
    // though part of it is off screen now. A row without baskets counts as fitting.
    return maxX - minX <= cam->pixelSize().x;
}

void BasketManager::OnTouchDown(const RaycastHit& hit, bool&) {
    if (!IsPlaying()) return;
    Tween::Kill(&transform());  // the finger takes over from a slide towards a raised basket
    m_touch = true;
    m_lastHit = true;
    m_lastPos = hit.point;
    m_touchMoved = 0;
}

void BasketManager::OnTouchDrag(const RaycastHit& hit, bool isHit, bool&) {
    if (!IsPlaying() || !m_touch) return;
    if (!isHit) {
        // The last point is kept but no longer used: the next hit just sets a new one, so the row
        // does not jump by the distance the finger covered off it.
        m_lastHit = false;
        return;
    }
    if (m_lastHit) {
        const GameConfig& cfg = GamePlay::Config();
        const Vector3 d = hit.point - m_lastPos;
        m_lastPos = hit.point;
        // Travel adds up path length, so 0.3 out and 0.3 back count as 0.6. It is counted before
        // the fit test, so a long drag over a row that cannot scroll is still no tap.
        m_touchMoved += glm::length(d);
        // A row the screen shows whole stays centred: there is nothing to scroll to.
        if (RowFitsScreen()) {
            m_lastHit = true;
            return;
        }
        const float n = static_cast<float>(BasketControllers.size());
        // Half of the scroll range: five baskets with margin 2 and border 1 give (2 * 4 + 2 * 1) /
        // 2 = 5, so z stays within 5 of basePosition.
        const float a = (std::abs(cfg.BasketMargin) * (n - 1) + 2 * cfg.BasketBorderMargin) / 2;
        Vector3 p = transform().position();
        p.z = std::clamp(p.z + d.z * cfg.BasketMoveFactor, basePosition.z - a, basePosition.z + a);
        transform().SetPosition(p);
        if (GuideScreen* g = CurrentGuide()) g->OnScrollBasketList();
    } else {
        m_lastPos = hit.point;
    }
    m_lastHit = true;
}

void BasketManager::OnTouchUp(const RaycastHit& hit, bool, bool&) {
    // Play is not checked here, so a touch begun in play still has its state cleared if play stops
    // before the release.
    if (!m_touch) return;
    // The release does not look at isHit: a missed ray brings an empty hit at the world origin,
    // which picks a basket like any other point.
    if (m_touchMoved < GamePlay::Config().TouchMoveThreshold) {
        if (BasketController* b = GetBasketByZ(transform().InverseTransformPoint(hit.point).z)) {
            LevelManager* lm = LevelManager::Instance;
            if (b->isOn && lm && lm->IsEraseMode) {
                // A tap on the basket kept while erasing means "drop again": erase mode ends and
                // the basket rises back, still selected.
                if (GameScreen* hud = CurrentHud()) hud->CanceUndo();
            } else if (b->isOn) {
                b->ScaleDown();
                selectedBasket.reset();
            } else {
                BasketScaleUp(b);
            }
        }
    }
    m_touch = false;
    m_lastHit = false;
    m_touchMoved = 0;
}

void BasketManager::FitRaised(BasketController& basket) {
    // Cleared first, so that an early return or a basket that already fits does not keep an old
    // lift.
    basket.RaiseLift = 0;
    Camera* cam = Camera::main();
    if (!cam) return;
    std::vector<MeshRenderer*> parts;
    basket.gameObject().GetComponentsInChildren(parts);
    if (parts.empty()) return;
    Vector3 boxLo(1e9f), boxHi(-1e9f);
    for (MeshRenderer* r : parts) {
        const Bounds bb = r->bounds();
        boxLo = glm::min(boxLo, bb.min());
        boxHi = glm::max(boxHi, bb.center + bb.extents);
    }

    // Where it will stand: moved out to BasketScaleUpX and grown, with room for the bounce.
    const GameConfig& cfg = GamePlay::Config();
    Transform& b = basket.transform();
    // The bounds were measured at the current scale, perhaps in the middle of a tween, so growth
    // is relative to it. With rest scale 1 and factor 1.2, a basket now at 1 grows by 1.2 * 1.06 =
    // 1.272. The lower limit avoids dividing by zero.
    const float now = std::max(std::abs(b.localScale().x), 1e-4f);
    const float grow = std::abs(basket.m_scale.x * cfg.BasketScaleUpScale) / now * kRaisedBounceRoom;
    Vector3 out(cfg.BasketScaleUpX - b.localPosition().x, 0, 0);
    if (const Transform* parent = b.parent())
        out = parent->TransformPoint(out) - parent->TransformPoint(Vector3(0));
    const Vector3 centre = (boxLo + boxHi) * 0.5f + out, half = (boxHi - boxLo) * 0.5f * grow;
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose the sign on each axis: i = 5 gives +x, -y, +z.
        const Vector3 corner = centre + half * Vector3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        const glm::vec2 p(cam->WorldToScreenPoint(corner));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const glm::vec2 screen(Engine::Get().input().screenSize());
    // Screen y grows downwards here, so the allowed bottom is the smaller of the two y values, and
    // hi.y is the basket's lowest point.
    float bottom = screen.y;
    if (GameScreen* hud = CurrentHud())
        if (auto* rect = hud->GetComponent<RectTransform>())
            bottom = std::min(bottom, rect->ScreenRect().max().y);
    const float m = kRaisedScreenMargin * screen.x;

    // Sideways: the row slides along its z, as a drag would, never past the drag's range.
    float dx = 0;
    // With a screen 1000 wide and m 15, a left edge at -25 gives dx 40. A basket too wide on both
    // sides meets neither condition and the row stays put.
    if (lo.x < m && hi.x <= screen.x - m) dx = m - lo.x;
    if (hi.x > screen.x - m && lo.x >= m) dx = (screen.x - m) - hi.x;
    // Pixels gained per world unit of z at the basket's depth: at 200 pixels per unit, a dx of 40
    // needs a slide of 0.2.
    const float perZ =
        cam->WorldToScreenPoint(centre + Vector3(0, 0, 1)).x - cam->WorldToScreenPoint(centre).x;
    if (dx != 0 && std::abs(perZ) > 1e-3f) {
        const float n = static_cast<float>(BasketControllers.size());
        const float a = (std::abs(cfg.BasketMargin) * (n - 1) + 2 * cfg.BasketBorderMargin) / 2;
        Vector3 p = transform().position();
        p.z = std::clamp(p.z + dx / perZ, basePosition.z - a, basePosition.z + a);
        // An earlier slide is stopped so that just one tween moves the row.
        Tween::Kill(&transform());
        Tween::Move(transform(), p, cfg.BasketScaleUpDownDura);
    }
    // Upwards: lifted along the row's up until its bottom clears the HUD's bottom edge.
    const float dy = hi.y - (bottom - m);
    const Vector3 up = b.parent() ? b.parent()->up() : Vector3(0, 1, 0);
    const float perUp = cam->WorldToScreenPoint(centre).y - cam->WorldToScreenPoint(centre + up).y;
    // Without an overlap the lift stays 0, and the lower limit on perUp avoids dividing by almost
    // nothing.
    if (dy > 0 && perUp > 1e-3f) {
        const float parentScale = b.parent() ? std::max(std::abs(b.parent()->lossyScale().y), 1e-4f) : 1.0f;
        // RaiseLift is added to a local y, so the world lift is divided by the parent's scale: 60
        // pixels at 120 per unit is 0.5, which under a scale of 0.5 becomes 1.
        basket.RaiseLift = dy / perUp / parentScale;
    }
}

void BasketManager::BasketScaleUp(BasketController* basket) {
    selectedBasket = basket;
    // Must come before ScaleUp, which reads RaiseLift when it creates the move. A null basket
    // skips this, and the loop then lowers the whole row.
    if (basket) FitRaised(*basket);
    for (const auto& ref : BasketControllers)
        if (BasketController* b = ref.get()) {
            if (b == basket)
                b->ScaleUp();
            else
                b->ScaleDown();
        }
    if (GameScreen* hud = CurrentHud()) hud->CanceUndo();
    if (GuideScreen* g = CurrentGuide()) g->OnSelectBasket();
}

void BasketManager::ShowEraseMode(bool erasing) {
    // isOn stays set while the basket looks lowered, which is how OnTouchUp recognises a tap on
    // the basket kept during erasing.
    if (BasketController* b = selectedBasket.get(); b && b->isOn) b->ShowRaised(!erasing);
}

void BasketManager::BasketScaleDown(BasketController* basket) {
    if (basket) basket->ScaleDown();
    // The selection is cleared even when the basket passed in is null.
    selectedBasket.reset();
}

}  // namespace pw
