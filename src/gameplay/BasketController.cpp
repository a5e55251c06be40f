/*
 * Fills a basket with copies of one good, lets them settle, then shows and hides them as goods are
 * placed and erased. SpawnOn creates the list, records the basket's rest pose and starts
 * EnableCollider, which freezes the pile, brings strays back and sorts the list. OnPlaceObject and
 * OnEraseObject walk that same list from opposite ends, so its order decides which good goes next.
 * ShowRaised tweens between the recorded rest pose and a raised one, so SpawnOn has to run before
 * it.
 */
#include "gameplay/BasketController.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "gameplay/BaseBoxGrid.h"
#include "gameplay/BasketData.h"
#include "gameplay/BasketObject.h"
#include "gameplay/GamePlay.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/motion/Tween.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"

namespace pw {

namespace {

// A good without a body is left as it is; a kinematic body no longer reacts to gravity or to
// pushes from its neighbours.
void Freeze(BasketObject& good) {
    if (Rigidbody* rb = good.rigidbody.get()) rb->SetIsKinematic(true);
}

// The lowest and highest local y of what is drawn of `good`, in the basket's space.
std::pair<float, float> LocalSpan(const Transform& basket, const BasketObject& good) {
    std::vector<MeshRenderer*> parts;
    good.gameObject().GetComponentsInChildren(parts);
    const float y = basket.InverseTransformPoint(good.transform().position()).y;
    // Starting at the good's own origin gives a good with nothing drawn a finite span, with low
    // equal to high.
    std::pair<float, float> span{y, y};
    for (const MeshRenderer* r : parts) {
        const Bounds b = r->bounds();
        span.first = std::min(span.first, basket.InverseTransformPoint(b.min()).y);
        span.second = std::max(span.second, basket.InverseTransformPoint(b.max()).y);
    }
    return span;
}
// The turn about the basket's up axis that brings `good`'s heading (its x axis seen from above
// the basket) to the heading of world rotation `target`.
Quaternion TurnToHeading(const Transform& basket, const Transform& good, const Quaternion& target) {
    const Quaternion toBasket = glm::inverse(basket.rotation());
    auto heading = [&](const Quaternion& world) {
        const Vector3 x = toBasket * (world * Vector3(1, 0, 0));
        // A positive turn about y takes the x axis towards negative z, hence the minus: after a
        // quarter turn x is (0, 0, -1) and atan2(1, 0) gives 90 degrees. The difference of two
        // headings can therefore go straight into angleAxis.
        return std::atan2(-x.z, x.x);
    };
    return glm::angleAxis(heading(target) - heading(good.rotation()), Vector3(0, 1, 0));
}
}  // namespace

void BasketController::Awake() { m_boxCollider = GetComponent<BoxCollider>(); }

void BasketController::RemapRefs(const CloneMap& map) {
    for (auto& g : BasketObjects) map.Remap(g);
    map.Remap(m_boxCollider);
    map.Remap(Outline);
}

void BasketController::SpawnOn(const BasketData& basketData, const BaseBoxGrid* landsIn) {
    // Goods left in the basket template go first.
    std::vector<::pw::BasketObject*> leftovers;
    gameObject().GetComponentsInChildren<::pw::BasketObject>(leftovers, true);
    for (auto* g : leftovers) Destroy(&g->gameObject());

    BasketObjects.clear();
    const ::pw::BasketObject* proto = BasketObject.get();
    const bool manual = basketData.CanManualTransform();
    const GameConfig& cfg = GamePlay::Config();
    // Without a template no good is created, but the rest pose is still recorded and the routine
    // still starts.
    for (int i = 0; proto && i < InLevelCount; ++i) {
        // The copy starts at the template's own pose, then joins the basket keeping it.
        auto* good = Instantiate(*proto);
        good->transform().SetParent(&transform(), true);
        if (manual) {
            // CanManualTransform compares the poses with CorrespondingObjectLevelCount while this
            // index runs to InLevelCount, so InLevelCount must not exceed the number of poses.
            basketData.ObjectTransforms[static_cast<size_t>(i)].ApplyLocal(good->transform());
            Freeze(*good);
        } else {
            const float rx = Random::Range(-cfg.BasketSpawnXDist, cfg.BasketSpawnXDist);
            const float rz = Random::Range(-cfg.BasketSpawnZDist, cfg.BasketSpawnZDist);
            good->transform().SetLocalPosition({rx, cfg.BasketSpawnPos.y, rz});
            if (landsIn) {
                Transform& t = good->transform();
                // Multiplying from the left turns the good about the basket's up axis after its
                // own rotation, so the template's tilt is kept and just the heading changes.
                t.SetLocalRotation(TurnToHeading(transform(), t, landsIn->LandingRotation(*proto)) *
                                   t.localRotation());
            }
        }
        BasketObjects.emplace_back(good);
    }
    // The basket must stand at rest here: ShowRaised derives both of its looks from these three
    // values.
    m_localPos = transform().localPosition();
    m_localEuler = transform().localEulerAngles();
    m_scale = transform().localScale();
    StartCoroutine(EnableCollider());
}

Routine BasketController::EnableCollider() {
    co_await Wait::NextFrame();
    co_await Wait::Seconds(GamePlay::Config().BasketSpawnPosDura);
    co_await Wait::EndOfFrame();
    // Frozen before strays are moved, so that a good put back on the pile stays exactly where it
    // is set.
    for (auto& ref : BasketObjects)
        if (::pw::BasketObject* g = ref.get()) Freeze(*g);
    ReturnStrays();

    // Goods nearest a point high above the basket are the top of the pile: they leave first.
    const Vector3 r = transform().position() + 5.0f * glm::normalize(transform().up());
    // The distance is taken to the surface of the first enabled collider, or to the good's origin
    // when it has none.
    for (auto& ref : BasketObjects) {
        ::pw::BasketObject* g = ref.get();
        if (!g) continue;
        Vector3 p = g->transform().position();
        std::vector<Collider*> colliders;
        g->gameObject().GetComponentsInChildren<Collider>(colliders);
        for (Collider* c : colliders)
            if (c->isActiveAndEnabled()) {
                p = c->ClosestPoint(r);
                break;
            }
        const Vector3 d = p - r;
        g->CustomData = glm::dot(d, d);
    }
    // Squared distances order goods just as distances would. Equal keys keep their creation order,
    // and dead references get key 0 and go to the front: keys 16, 9 and a dead one end as dead, 9,
    // 16.
    std::stable_sort(BasketObjects.begin(), BasketObjects.end(), [](const auto& a, const auto& b) {
        const float ka = a ? a->CustomData : 0, kb = b ? b->CustomData : 0;
        return ka < kb;
    });
}

void BasketController::ReturnStrays() {
    if (!m_boxCollider) return;
    const Vector3 half = m_boxCollider->size() * 0.5f;
    const Vector3 mid = m_boxCollider->center();
    // Height is ignored, and a centre exactly on the edge still counts as inside.
    auto outside = [&](const ::pw::BasketObject& g) {
        const Vector3 p = g.transform().localPosition();
        return std::abs(p.x - mid.x) > half.x || std::abs(p.z - mid.z) > half.z;
    };
    float top = 0;  // the floor's top: where strays go when no good stayed in
    // The goods that stayed in are measured before any stray moves, so a returned good cannot land
    // inside the pile.
    for (auto& ref : BasketObjects)
        if (::pw::BasketObject* g = ref.get(); g && !outside(*g))
            top = std::max(top, LocalSpan(transform(), *g).second);
    const GameConfig& cfg = GamePlay::Config();
    for (auto& ref : BasketObjects) {
        ::pw::BasketObject* g = ref.get();
        if (!g || !outside(*g)) continue;
        // Over the spot it was dropped on, resting on the highest good.
        const auto [low, high] = LocalSpan(transform(), *g);
        Vector3 p = g->transform().localPosition();
        // A stray beyond the drop area goes to its nearest edge: with a BasketSpawnXDist of 0.5, x
        // 1.3 becomes 0.5.
        p.x = std::clamp(p.x, -cfg.BasketSpawnXDist, cfg.BasketSpawnXDist);
        p.z = std::clamp(p.z, -cfg.BasketSpawnZDist, cfg.BasketSpawnZDist);
        // This brings the good's lowest point to the top of the pile. With top 0.4 and a span from
        // -1.0 to -0.7, it rises by 1.4 to span 0.4 to 0.7.
        p.y += top - low;
        g->transform().SetLocalPosition(p);
        // The top grows by the good's height, here to 0.7, so the next stray rests on this one.
        top += high - low;
    }
}

int BasketController::GetActiveObjectCount() const {
    return static_cast<int>(std::count_if(BasketObjects.begin(), BasketObjects.end(),
                                          [](const auto& g) { return g && g->gameObject().activeSelf(); }));
}

bool BasketController::HasActiveObject() const {
    return std::any_of(BasketObjects.begin(), BasketObjects.end(),
                       [](const auto& g) { return g && g->gameObject().activeSelf(); });
}

bool BasketController::IsFull() const {
    // A dead reference does not count as hidden here, although GetActiveObjectCount does not count
    // it as shown.
    return std::all_of(BasketObjects.begin(), BasketObjects.end(),
                       [](const auto& g) { return !g || g->gameObject().activeSelf(); });
}

void BasketController::ScaleUp() {
    isOn = true;
    ShowRaised(true);
}

void BasketController::ScaleDown() {
    isOn = false;
    ShowRaised(false);
}

void BasketController::ShowRaised(bool raised) {
    const GameConfig& cfg = GamePlay::Config();
    const float d = cfg.BasketScaleUpDownDura;
    // A raise or lowering still running would compete with the new tweens for the same transform.
    Tween::Kill(&transform());
    if (LineRenderer* outline = Outline.get()) outline->gameObject().SetActive(raised);
    if (raised) {
        // Back easing: the basket springs a little past its raised pose and settles into it.
        Tween::LocalMove(transform(), {cfg.BasketScaleUpX, m_localPos.y + RaiseLift, m_localPos.z}, d)
            .SetEase(Ease::OutBack);
        Tween::LocalRotate(transform(), Euler(m_localEuler.x, m_localEuler.y, cfg.BasketScaleUpRotateZ), d);
        // The target comes from the rest scale, not the current one, so repeated raises do not add
        // up.
        Tween::Scale(transform(), m_scale * cfg.BasketScaleUpScale, d).SetEase(Ease::OutBack);
    } else {
        Tween::LocalMove(transform(), m_localPos, d);
        Tween::LocalRotate(transform(), Euler(m_localEuler), d);
        Tween::Scale(transform(), m_scale, d);
    }
}

void BasketController::NoObjectShake() {
    Tween::Kill(&transform());
    // The tilt of the raised pose is dropped first, so the shake swings around an untilted basket.
    transform().SetLocalRotation(Identity());
    Tween::ShakeRotation(transform(), ShakeDura, {ShakeStrength, 0, 0}, ShakeVibrato, ShakeRandomness, true);
}

void BasketController::OnPlaceObject() {
    for (auto& ref : BasketObjects)
        if (::pw::BasketObject* g = ref.get(); g && g->gameObject().activeSelf()) {
            g->gameObject().SetActive(false);
            return;
        }
}

void BasketController::OnEraseObject() {
    // Searching from the back undoes the latest hide first: with goods A, B, C, two placements
    // hide A then B, and erasing shows B then A. With none hidden nothing happens.
    for (auto it = BasketObjects.rbegin(); it != BasketObjects.rend(); ++it)
        if (::pw::BasketObject* g = it->get(); g && !g->gameObject().activeSelf()) {
            g->gameObject().SetActive(true);
            return;
        }
}

}  // namespace pw
